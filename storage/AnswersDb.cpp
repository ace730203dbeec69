#include "AnswersDb.h"

#include "System.h"

#include "AnswersVfs.h"
#include "FilePlace.h"
#include "PosixFile.h"
#include "ResultsFile.h"
#include "TemporaryFile.h"
#ifdef _WIN32
#include "WindowsFile.h"
#endif

#include "letters/Blanks.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace storage {

namespace {

constexpr const char* Storing = "store the answers in";
// The files SQLite may read beside the database: a rollback journal, and a write-ahead log and its
// index, which the program never keeps.
constexpr const char* SideFileSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr const char* Reading = "read the answers in";

using letters::WithoutBlanks;

// SQLite keeps count of its memory under one lock for the whole process unless told not to, before
// it first starts: readers on several threads then wait for each other at every allocation. Told
// once, before the first connection; where something else started it first, it keeps counting.
void CountNoMemory() {
  static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)configured;
}

// The learner of an answer as the indexes have it; a query's own side must be written the same.
constexpr const char* LearnerKey = "trim(learner, ' ') COLLATE NOCASE";

// The runs, each with its record for results.dat, which stays waiting (recorded 0) until the results
// file has it; a teacher reads the runs' names, counts and times as the answers'.
const std::string CreateRuns =
    "CREATE TABLE runs(id TEXT PRIMARY KEY, run_time TEXT, learner TEXT, correct INTEGER, attempted INTEGER,"
    " account TEXT, computer TEXT, record BLOB, recorded INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX runs_awaiting_records ON runs(recorded) WHERE recorded = 0;";

const std::string CreateTable =
    "CREATE TABLE answers(run_time TEXT, learner TEXT, test TEXT, question_type TEXT, element TEXT, given TEXT,"
    " right INTEGER, ms INTEGER, run_id TEXT, position INTEGER);"
    // A learner's answers by element, with the verdict and the name itself in the index so that the
    // elements window reads nothing else; and by test in the order given, for the draw that asks
    // the missed ones more often.
    "CREATE INDEX answers_by_learner ON answers(" +
    std::string(LearnerKey) + ", element, right, learner);" + "CREATE INDEX answers_by_learner_test ON answers(" +
    LearnerKey + ", test, run_time);" + CreateRuns + "PRAGMA user_version = " + std::to_string(AnswersSchemaVersion) +
    ";";

// The first version's file, its answers kept as they are: the answers gain their run's id and place,
// and the runs their table. Those stored before have neither, and their records were written first.
const std::string FromFirstVersion = "ALTER TABLE answers ADD COLUMN run_id TEXT;"
                                     "ALTER TABLE answers ADD COLUMN position INTEGER;" +
                                     CreateRuns + "PRAGMA user_version = " + std::to_string(AnswersSchemaVersion) + ";";

struct TCloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct TFinalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TFinalize>;

// One open answers file, for one store or one read.
class TAnswersFile final {
public:
  TAnswersFile(const std::string& path, const char* doing) : Path(path), Doing(doing) {}

  [[noreturn]] void Fail(const std::string& cause) const { throw TAnswersError(Doing, Path, cause); }

  // The cause of a failed call, as a learner can act on it.
  [[noreturn]] void Fail(int code) const {
    if (const std::optional<TRefusedSideFile> refused = TakeRefusedSideFile()) {
      FailSideFile(VisibleSideFile(refused->Path), refused->Why, "the program does not use it");
    }
    // SQLite gives the system's own code: on Windows GetLastError's, which the file layer speaks as
    // an error number.
    const int systemCode = Db ? sqlite3_system_errno(Db.get()) : 0;
#ifdef _WIN32
    const int system = systemCode != 0 ? windows::ErrorNumberOf(static_cast<unsigned long>(systemCode)) : 0;
#else
    const int system = systemCode;
#endif
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      Fail("another copy of the program is using it");
    case SQLITE_CORRUPT:
      Fail("it is damaged");
    case SQLITE_NOTADB:
      Fail("it is not an answers database");
    case SQLITE_FULL:
      Fail(TInOutError::DiskFull().what());
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      Fail(TInOutError::FromSystem(EACCES).what());
    default:
      break;
    }
    if (code == SQLITE_CANTOPEN_SYMLINK) {
      FailLink();
    }
    if (system != 0) {
      Fail(CauseOf(system));
    }
    Fail(sqlite3_errstr(code));
  }

  [[noreturn]] void FailLink() const { Fail("it is a link that another user made, which the program does not follow"); }

  // A file beside the answers file that is not the program's to use, and what became of it.
  [[noreturn]] void FailSideFile(const std::string& side, const std::string& why, const std::string& outcome) const {
    Fail(side + " beside it is not the program's own (" + why + "), and " + outcome +
         "; remove it, or ask whoever may to remove it, and try again");
  }

  // A system error as words, never a bare number.
  std::string CauseOf(int error) const {
    std::string cause = TInOutError::OfPath(error, Path).what();
    return cause.starts_with("I/O error ") ? std::string(std::strerror(error)) : cause;
  }

  void Check(int code) const {
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
      Fail(code);
    }
  }

  // Opens the file when it is there (or, to store, once it is made); returns false when a read finds
  // none. A link is followed only where the program's other files would follow theirs (FilePlace.h);
  // anything but a regular file with one name is refused before SQLite sees it, and so are the side
  // files beside it that are not the program's (AnswersVfs.h), which are set aside where they may be.
  // SQLite is given a short path through the open folder, so a folder's path of any length serves.
  bool Open(bool create, int busyMs) {
    if (const int error = Place.Find(Path, TLinks::Follow); error == LinkNotFollowed) {
      FailLink();
    } else if (error == NotRegularFile) {
      Fail("it is not a regular file");
    } else if (error != 0) {
      Fail(CauseOf(error));
    }
    struct stat status {};
    if (const int error = Place.StatusOf(Place.Name(), status); error == ENOENT) {
      if (!create) {
        return false;
      }
      // Made here rather than by SQLite, whose files take 0644: the group of a shared folder must be
      // able to write it, so it gets 0666 less the umask, and its journal takes the same.
      TPosixFile made;
      if (const int making = made.OpenAt(Place, Place.Name(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
          making != 0 && making != EEXIST) {
        Fail(CauseOf(making));
      }
      if (const int again = Place.StatusOf(Place.Name(), status); again != 0) {
        Fail(CauseOf(again));
      }
    } else if (error != 0) {
      Fail(CauseOf(error));
    }
    if (S_ISLNK(status.st_mode)) {
      FailLink();
    }
    if (!S_ISREG(status.st_mode)) {
      Fail("it is not a regular file");
    }
    if (status.st_nlink != 1) {
      Fail("it has another name too (a hard link), which the program does not write through");
    }
    for (const char* suffix : SideFileSuffixes) {
      SetAsideIfForeign(Place.Name() + suffix, status);
    }
    CountNoMemory();
    UseAnswersVfs();
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(
        ShortPath().c_str(), &db,
        // One thread at a time uses a connection: SQLite need not lock it at every call.
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, AnswersVfsName);
    Db.reset(db);
    Check(code);
    sqlite3_extended_result_codes(Db.get(), 1);
    Check(sqlite3_busy_timeout(Db.get(), busyMs));
    // A journal beside the file rather than in shared memory, and every commit on the disk before it
    // is reported.
    Execute("PRAGMA journal_mode=DELETE");
    Execute("PRAGMA synchronous=FULL");
    return true;
  }

  TStatement Prepare(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(Db.get(), sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    TStatement prepared(statement);
    Check(code);
    return prepared;
  }

  // Runs statements that return nothing a caller needs.
  void Execute(const std::string& sql) const {
    char* error = nullptr;
    const int code = sqlite3_exec(Db.get(), sql.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    Check(code);
  }

  std::int64_t Number(const std::string& sql) const {
    const TStatement statement = Prepare(sql);
    const int code = sqlite3_step(statement.get());
    Check(code);
    return code == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
  }

  // Whether the file holds our table, checked inside the transaction; a file with nothing in it gets
  // the tables when create is set, and one of the first version the runs' table. A file of another
  // program's, or of a later version of ours, is left as it is.
  bool HasTable(bool create) const {
    const std::int64_t version = Number("PRAGMA user_version");
    if (version > AnswersSchemaVersion) {
      Fail("it was written by a newer version of the program");
    }
    const bool table = Number("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'answers'") > 0;
    if (version == AnswersSchemaVersion && table) {
      return true;
    }
    if (version == 1 && table) {
      if (create) {
        Execute(FromFirstVersion);
      }
      return true;
    }
    if (version != 0 || Number("SELECT count(*) FROM sqlite_master") > 0) {
      Fail("it is not an answers database");
    }
    if (create) {
      Execute(CreateTable);
    }
    return create;
  }

  // Whether the file has the runs' table (a file of the first version, only read, has none).
  bool HasRuns() const {
    return Number("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'runs'") > 0;
  }

  // The rows the last statement changed.
  int Changes() const { return sqlite3_changes(Db.get()); }

  // Ends the transaction; one left open by a failure is rolled back as the file closes.
  void Commit() const { Execute("COMMIT"); }

  // Steps through the rows of a query, handing over each.
  template <class Row> void ForEachRow(TStatement statement, const Row& row) const {
    for (;;) {
      const int code = sqlite3_step(statement.get());
      if (code == SQLITE_DONE) {
        return;
      }
      Check(code);
      row(statement.get());
    }
  }

private:
  // The file through its open folder.
  std::string ShortPath() const { return Place.ShortPath(Place.Name()); }

  // The path a learner knows of a side file that SQLite was given by its short path.
  std::string VisibleSideFile(const std::string& side) const {
    for (const char* suffix : SideFileSuffixes) {
      if (side.ends_with(suffix)) {
        return Path + suffix;
      }
    }
    return side;
  }

  // A side file that is not the program's own goes out of SQLite's way under a new name, kept for
  // whoever looks after the folder; where the folder will not have it moved, nothing is opened.
  void SetAsideIfForeign(const std::string& side, const struct stat& database) const {
    struct stat status {};
    if (Place.StatusOf(side, status) != 0) {
      return;
    }
    const std::string why = SideFileDistrust(status, database);
    if (why.empty()) {
      return;
    }
    const std::string aside = side + ".set-aside-" + RandomLetters();
    if (const int error = Place.Rename(side, aside, false); error != 0) {
      FailSideFile(VisibleSideFile(side), why, "it could not be moved aside: " + CauseOf(error));
    }
  }

  std::string Path;
  const char* Doing;
  TFilePlace Place;
  std::unique_ptr<sqlite3, TCloseDatabase> Db;
};

void BindText(const TAnswersFile& file, sqlite3_stmt* statement, int at, std::string_view text) {
  file.Check(sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// Opens the file to read and starts a transaction, so that the table is read as one commit left it;
// false when there is no file or no table yet.
bool OpenToRead(TAnswersFile& file, int busyMs) {
  if (!file.Open(false, busyMs)) {
    return false;
  }
  file.Execute("BEGIN");
  return file.HasTable(false);
}

// Appends the answers in the open store's transaction, under the run's id where they have one.
void InsertAnswers(const TAnswersFile& file, const std::vector<TAnswerRec>& answers, const std::string* runId) {
  const TStatement insert = file.Prepare("INSERT INTO answers(run_time, learner, test, question_type, element, given,"
                                         " right, ms, run_id, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  sqlite3_stmt* row = insert.get();
  std::int64_t position = 0;
  for (const TAnswerRec& answer : answers) {
    BindText(file, row, 1, answer.RunTime);
    BindText(file, row, 2, answer.Learner);
    BindText(file, row, 3, answer.Test);
    BindText(file, row, 4, answer.QuestionType);
    BindText(file, row, 5, answer.Element);
    BindText(file, row, 6, answer.Given);
    file.Check(sqlite3_bind_int(row, 7, answer.Right ? 1 : 0));
    file.Check(sqlite3_bind_int64(row, 8, answer.Ms));
    if (runId) {
      BindText(file, row, 9, *runId);
      file.Check(sqlite3_bind_int64(row, 10, ++position));
    } else {
      file.Check(sqlite3_bind_null(row, 9));
      file.Check(sqlite3_bind_null(row, 10));
    }
    file.Check(sqlite3_step(row));
    file.Check(sqlite3_reset(row));
  }
}

// Opens the file to store and takes the write lock at once, so that a copy of the program that holds
// it is waited for here.
void OpenToStore(TAnswersFile& file, int busyMs) {
  file.Open(true, busyMs);
  file.Execute("BEGIN IMMEDIATE");
  file.HasTable(true);
}

} // namespace

void StoreAnswers(const std::string& path, const std::vector<TAnswerRec>& answers, int busyMs) {
  TAnswersFile file(path, Storing);
  OpenToStore(file, busyMs);
  InsertAnswers(file, answers, nullptr);
  file.Commit();
}

bool StoreRun(const std::string& path, const TRunRec& run, const std::vector<TAnswerRec>& answers, int busyMs) {
  TAnswersFile file(path, Storing);
  OpenToStore(file, busyMs);
  const TStatement insert = file.Prepare("INSERT INTO runs(id, run_time, learner, correct, attempted, account,"
                                         " computer, record, recorded) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"
                                         " ON CONFLICT(id) DO NOTHING");
  sqlite3_stmt* row = insert.get();
  BindText(file, row, 1, run.Id);
  BindText(file, row, 2, run.RunTime);
  BindText(file, row, 3, run.Learner);
  file.Check(sqlite3_bind_int(row, 4, run.Correct));
  file.Check(sqlite3_bind_int(row, 5, run.Attempted));
  BindText(file, row, 6, run.Account);
  BindText(file, row, 7, run.Computer);
  file.Check(sqlite3_bind_blob(row, 8, run.Record.data(), static_cast<int>(run.Record.size()), SQLITE_STATIC));
  file.Check(sqlite3_step(row));
  // A run stored before, whose record a failure kept from results.dat, has its answers already.
  const bool fresh = file.Changes() > 0;
  if (fresh) {
    InsertAnswers(file, answers, &run.Id);
  }
  file.Commit();
  return fresh;
}

std::vector<TRunRec> RunsAwaitingRecords(const std::string& path, int busyMs) {
  TAnswersFile file(path, Reading);
  std::vector<TRunRec> runs;
  if (!OpenToRead(file, busyMs) || !file.HasRuns()) {
    return runs;
  }
  TStatement query = file.Prepare("SELECT id, run_time, learner, correct, attempted, account, computer, record"
                                  " FROM runs WHERE recorded = 0 ORDER BY rowid");
  file.ForEachRow(std::move(query), [&runs](sqlite3_stmt* row) {
    TRunRec run{std::string(ColumnText(row, 0)), std::string(ColumnText(row, 1)),
                std::string(ColumnText(row, 2)), sqlite3_column_int(row, 3),
                sqlite3_column_int(row, 4),      std::string(ColumnText(row, 5)),
                std::string(ColumnText(row, 6)), {}};
    const void* record = sqlite3_column_blob(row, 7);
    if (record && sqlite3_column_bytes(row, 7) == static_cast<int>(run.Record.size())) {
      std::memcpy(run.Record.data(), record, run.Record.size());
      runs.push_back(std::move(run));
    }
  });
  file.Commit();
  return runs;
}

void MarkRecorded(const std::string& path, const std::string& id, int busyMs) {
  TAnswersFile file(path, Storing);
  OpenToStore(file, busyMs);
  const TStatement update = file.Prepare("UPDATE runs SET recorded = 1 WHERE id = ?");
  BindText(file, update.get(), 1, id);
  file.Check(sqlite3_step(update.get()));
  file.Commit();
}

namespace {

// Every stored answer by element: the learner's, or with none, everyone's.
std::vector<TElementTally> Tallies(const std::string& path, const std::string_view* learner, int busyMs) {
  TAnswersFile file(path, Reading);
  std::vector<TElementTally> tallies;
  if (!OpenToRead(file, busyMs)) {
    return tallies;
  }
  TStatement query =
      file.Prepare("SELECT element, count(*), total(right) FROM answers" +
                   (learner ? " WHERE " + std::string(LearnerKey) + " = ?1" : std::string()) + " GROUP BY element");
  if (learner) {
    BindText(file, query.get(), 1, WithoutBlanks(*learner));
  }
  file.ForEachRow(std::move(query), [&tallies](sqlite3_stmt* row) {
    tallies.push_back({std::string(ColumnText(row, 0)), sqlite3_column_int64(row, 1),
                       static_cast<std::int64_t>(sqlite3_column_double(row, 2))});
  });
  file.Commit();
  return tallies;
}

} // namespace

std::vector<TElementTally> LearnerTallies(const std::string& path, std::string_view learner, int busyMs) {
  return Tallies(path, &learner, busyMs);
}

std::vector<TElementTally> ClassTallies(const std::string& path, int busyMs) { return Tallies(path, nullptr, busyMs); }

void ReadLearnerAnswers(const std::string& path, std::string_view learner, std::string_view test,
                        const std::function<void(std::string_view element, bool right)>& handOver, int busyMs) {
  TAnswersFile file(path, Reading);
  if (!OpenToRead(file, busyMs)) {
    return;
  }
  TStatement query = file.Prepare("SELECT element, right FROM answers WHERE " + std::string(LearnerKey) +
                                  " = ?1 AND test = ?2 ORDER BY run_time, rowid");
  BindText(file, query.get(), 1, WithoutBlanks(learner));
  BindText(file, query.get(), 2, test);
  file.ForEachRow(std::move(query),
                  [&handOver](sqlite3_stmt* row) { handOver(ColumnText(row, 0), sqlite3_column_int(row, 1) != 0); });
  file.Commit();
}

void ReadAnswers(const std::string& path, const std::function<void(const TAnswerRec&)>& handOver, int busyMs) {
  TAnswersReading reading(path, busyMs);
  if (reading.FirstRow() <= reading.LastRow()) {
    TAnswersReading::TPart part(reading);
    TAnswerRec answer;
    part.Read(reading.FirstRow(), reading.LastRow(), [&](const TAnswerView& view) {
      answer.RunTime = view.RunTime;
      answer.Learner = view.Learner;
      answer.Test = view.Test;
      answer.QuestionType = view.QuestionType;
      answer.Element = view.Element;
      answer.Given = view.Given;
      answer.Right = view.Right;
      answer.Ms = view.Ms;
      handOver(answer);
    });
  }
  reading.Finish();
}

struct TAnswersReading::TConnection {
  explicit TConnection(const std::string& path) : File(path, Reading) {}
  TAnswersFile File;
  TStatement Query;
};

TAnswersReading::TAnswersReading(const std::string& path, int busyMs)
    : Path(path), BusyMs(busyMs), Connection(std::make_unique<TConnection>(path)) {
  if (!OpenToRead(Connection->File, busyMs)) {
    Connection.reset();
    return;
  }
  // The table's first and last rows; the read lock taken stays until the reading ends.
  const TStatement span = Connection->File.Prepare("SELECT min(rowid), max(rowid) FROM answers");
  const int code = sqlite3_step(span.get());
  Connection->File.Check(code);
  if (code == SQLITE_ROW && sqlite3_column_type(span.get(), 0) != SQLITE_NULL) {
    First = sqlite3_column_int64(span.get(), 0);
    Last = sqlite3_column_int64(span.get(), 1);
  }
}

TAnswersReading::~TAnswersReading() = default;

void TAnswersReading::Finish() {
  if (Connection) {
    Connection->File.Commit();
    Connection.reset();
  }
}

TAnswersReading::TPart::TPart(const TAnswersReading& reading)
    : Connection(std::make_unique<TConnection>(reading.Path)) {
  // Under the reading's lock the file is as the reading found it.
  if (!OpenToRead(Connection->File, reading.BusyMs)) {
    Connection->File.Fail("it changed while it was read");
  }
  Connection->Query = Connection->File.Prepare("SELECT run_time, learner, test, question_type, element, given, right,"
                                               " ms FROM answers WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid");
}

TAnswersReading::TPart::~TPart() = default;

void TAnswersReading::TPart::Read(std::int64_t first, std::int64_t last,
                                  const std::function<void(const TAnswerView&)>& handOver) {
  const TAnswersFile& file = Connection->File;
  sqlite3_stmt* row = Connection->Query.get();
  file.Check(sqlite3_reset(row));
  file.Check(sqlite3_bind_int64(row, 1, first));
  file.Check(sqlite3_bind_int64(row, 2, last));
  for (int code = sqlite3_step(row); code != SQLITE_DONE; code = sqlite3_step(row)) {
    file.Check(code);
    handOver({ColumnText(row, 0), ColumnText(row, 1), ColumnText(row, 2), ColumnText(row, 3), ColumnText(row, 4),
              ColumnText(row, 5), sqlite3_column_int(row, 6) != 0, sqlite3_column_int64(row, 7)});
  }
}

} // namespace storage
