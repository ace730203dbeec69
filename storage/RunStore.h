#pragma once
// A run stored as one in the two files that keep it. The answers file takes the run first, with its
// answers and the record results.dat is to keep of it, in one transaction; then results.dat gets the
// record, and the answers file marks the run as recorded. Whatever fails or is killed at whatever
// point, a run is in both files, or waits in the answers file for its record, which completing writes
// once: a record already in results.dat (written before a kill or a failure cut the marking short) is
// marked, not written again. Every record of a waiting run is written under the results file's lock,
// which a store holds from before its run exists, so two copies of the program never both write one.

#include "AnswersDb.h"

#include <cstddef>
#include <string>
#include <vector>

namespace storage {

// A new run's id: a random UUID (version 4), "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewRunId();

// Stores the run in both files. Raises the answers file's error (TAnswersError) when the run could
// not go there, and then nothing is stored; and the results file's (TInOutError) when its record could
// not be written, and then the run waits for it in the answers file, with the records of any runs
// that waited before. Storing the same run again (by its id) stores nothing twice.
void StoreRunAsOne(const std::string& resultsPath, const std::string& answersPath, const TRunRec& run,
                   const std::vector<TAnswerRec>& answers);

// Writes into results.dat the record of every run that waits for one in the answers file, and returns
// how many runs it completed; nothing is done, and no file made, where none waits.
std::size_t CompleteWaitingRuns(const std::string& resultsPath, const std::string& answersPath);

} // namespace storage
