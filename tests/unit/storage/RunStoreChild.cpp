// Stores one run as one, as the program does at a quit, in the files named on its command line, so
// that a test can kill it or fail its calls at any point (under strace) and look at what it left.
// Arguments: the results file, the answers file and the run's id. Exits with 0 once the run is
// stored, and with 1 after its message on standard error.

#include "storage/ResultsFile.h"
#include "storage/RunStore.h"

#include <cstdio>
#include <exception>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: run-store-child RESULTS ANSWERS ID\n", stderr);
    return 2;
  }
  const std::string id = argv[3];
  storage::TRunRec run{.Id = id,
                       .RunTime = "2024-03-15 09:00:00.000",
                       .Learner = "Ada",
                       .Correct = 7,
                       .Attempted = 10,
                       .Account = "ada",
                       .Computer = "lab-1",
                       .Record = {}};
  run.Record = storage::EncodeResult(storage::ResultOfRun("Ada", 7, 10, 45366.375));
  std::vector<storage::TAnswerRec> answers;
  for (int i = 0; i < 10; ++i) {
    answers.push_back({run.RunTime, "Ada", "names", "text box", "Na", i < 7 ? "Sodium" : "Neon", i < 7, 1000 + i});
  }
  try {
    storage::StoreRunAsOne(argv[1], argv[2], run, answers);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
