#pragma once
// The answers file: every answer of every stored run, kept in a SQLite 3 database beside the results
// file, in one table a teacher can query with sqlite3:
//
//   answers(run_time TEXT, learner TEXT, test TEXT, question_type TEXT, element TEXT, given TEXT,
//           right INTEGER, ms INTEGER)
//
// A run's answers go in one transaction, so a crash, a kill or a full disk leaves all of them or none.
// The file keeps a rollback journal (a journal in shared memory fails on network folders), syncs
// every commit to the disk, and waits a few seconds at most for another copy of the program. Names
// match as the progress window matches them (blanks at either end ignored, a to z without regard to
// case), which an index on that expression serves. Every text is UTF-8; converting the program's
// Windows-1252 text is the caller's business. Every failure raises TAnswersError, naming the file and
// the cause.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The answers file's name, in the program's folder.
inline constexpr const char* AnswersFileName = "answers.db";
// The version of the tables this program writes, kept in the file's user_version: the first held the
// answers alone; the second adds the runs, and gives each answer its run's id and place in the run.
// A file of the first version is read as it is and gains the rest at its first store.
inline constexpr int AnswersSchemaVersion = 2;
// How long a store or a read waits for another copy of the program to let go of the file.
inline constexpr int AnswersBusyMs = 3000;

// One answer: the run's time as its record has it (local, YYYY-MM-DD HH:MM:SS.mmm), the learner's
// name as stored, "names" or "symbols", "text box", "drop down" or "multichoice", the symbol of the
// element asked, the answer as typed or picked, and the milliseconds from the question being shown to
// the answer.
struct TAnswerRec {
  std::string RunTime;
  std::string Learner;
  std::string Test;
  std::string QuestionType;
  std::string Element;
  std::string Given;
  bool Right = false;
  std::int64_t Ms = 0;

  bool operator==(const TAnswerRec&) const = default;
};

class TAnswersError final : public std::runtime_error {
public:
  // doing is what failed ("store the answers in", "read the answers in"); cause what was wrong.
  TAnswersError(const std::string& doing, std::string path, const std::string& cause)
      : std::runtime_error("Unable to " + doing + " " + path + ": " + cause), File(std::move(path)), Why(cause) {}
  const std::string& Path() const { return File; }
  const std::string& Cause() const { return Why; }

private:
  std::string File;
  std::string Why;
};

// Appends the answers in one transaction, making the file (0666 less the umask) and its tables where
// there are none. A link under the name is refused and never followed. The answers belong to no run
// the file keeps, as those stored before runs were kept.
void StoreAnswers(const std::string& path, const std::vector<TAnswerRec>& answers, int busyMs = AnswersBusyMs);

// A run as the answers file keeps it beside its answers, so that results.dat and the answers file
// hold it as one: its id, the run's time, name (UTF-8) and counts as a teacher reads them, the login
// account and the computer it was made on, and the record results.dat keeps of it, which waits in
// the answers file until results.dat has it.
struct TRunRec {
  std::string Id;
  std::string RunTime;
  std::string Learner;
  std::int32_t Correct = 0;
  std::int32_t Attempted = 0;
  std::string Account;
  std::string Computer;
  std::array<std::uint8_t, 36> Record{};

  bool operator==(const TRunRec&) const = default;
};

// Stores the run, waiting for its record, and its answers (under its id, each with its place in the
// run) in one transaction, as StoreAnswers does. A run of that id stored before stays as it was.
// Returns whether the run is new to the file.
bool StoreRun(const std::string& path, const TRunRec& run, const std::vector<TAnswerRec>& answers,
              int busyMs = AnswersBusyMs);

// The runs whose records results.dat may not have yet, in the order stored; none when there is no
// answers file.
std::vector<TRunRec> RunsAwaitingRecords(const std::string& path, int busyMs = AnswersBusyMs);

// The run's record is in results.dat.
void MarkRecorded(const std::string& path, const std::string& id, int busyMs = AnswersBusyMs);

// One learner's answers to one element: how many, and how many right.
struct TElementTally {
  std::string Element;
  std::int64_t Asked = 0;
  std::int64_t Right = 0;

  bool operator==(const TElementTally&) const = default;
};

// Every stored answer of the learner, by element; nothing when there is no answers file.
std::vector<TElementTally> LearnerTallies(const std::string& path, std::string_view learner,
                                          int busyMs = AnswersBusyMs);
// Every stored answer of every learner, by element.
std::vector<TElementTally> ClassTallies(const std::string& path, int busyMs = AnswersBusyMs);

// Hands over the element and verdict of each of the learner's stored answers in a test, oldest first.
void ReadLearnerAnswers(const std::string& path, std::string_view learner, std::string_view test,
                        const std::function<void(std::string_view element, bool right)>& handOver,
                        int busyMs = AnswersBusyMs);

// Hands over every stored answer in the order stored; nothing when there is no answers file.
void ReadAnswers(const std::string& path, const std::function<void(const TAnswerRec&)>& handOver,
                 int busyMs = AnswersBusyMs);

// An answer as a reading hands it over: its texts as they lie in the file, good until the next.
struct TAnswerView {
  std::string_view RunTime;
  std::string_view Learner;
  std::string_view Test;
  std::string_view QuestionType;
  std::string_view Element;
  std::string_view Given;
  bool Right = false;
  std::int64_t Ms = 0;
};

// Every stored answer read in blocks of its row numbers, from one thread or from several at once,
// each on a connection of its own, all of them reading the file as one commit left it: the reading
// holds a read lock from its making to its end, so that no store commits in between. A store that
// comes meanwhile waits for it, as for any read.
class TAnswersReading final {
  // A connection to the file and its query.
  struct TConnection;

public:
  // Opens the file and starts the reading; no answers file, or none with the table yet, has no rows.
  explicit TAnswersReading(const std::string& path, int busyMs = AnswersBusyMs);
  ~TAnswersReading();
  TAnswersReading(const TAnswersReading&) = delete;
  TAnswersReading& operator=(const TAnswersReading&) = delete;

  // The row numbers the answers have: from FirstRow to LastRow, in the order stored; none when
  // FirstRow is above LastRow.
  std::int64_t FirstRow() const { return First; }
  std::int64_t LastRow() const { return Last; }

  // One thread's part of the reading, on a connection of its own.
  class TPart final {
  public:
    explicit TPart(const TAnswersReading& reading);
    ~TPart();
    TPart(const TPart&) = delete;
    TPart& operator=(const TPart&) = delete;
    // Hands over the answers of the rows from first to last, in the order stored.
    void Read(std::int64_t first, std::int64_t last, const std::function<void(const TAnswerView&)>& handOver);

  private:
    std::unique_ptr<TConnection> Connection;
  };

  // Ends the reading.
  void Finish();

private:
  std::string Path;
  int BusyMs;
  std::unique_ptr<TConnection> Connection;
  std::int64_t First = 1;
  std::int64_t Last = 0;
};

} // namespace storage
