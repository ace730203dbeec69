#pragma once
// A results file opened for reading its whole records a block at a time, for a reader that decodes
// many records itself, from one thread or from several at once. It reads as ReadResults does: the
// file opened for reading and writing, as the writer opens it, its size taken under a shared lock,
// so that a record being appended is read whole or not at all, and the records within that size read
// after the lock is let go, since a writer only ever adds after them. What the bytes mean is the
// codec's business (ResultsFile.h).

#include "PosixFile.h"
#include "ResultsFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace storage {

class TResultsReader final {
public:
  // Opens the file and takes its size. No regular file of that name (a folder, FIFO, device or socket
  // in its place) holds no records, and neither does a file above capacity bytes; a link that the
  // link rule refuses fails. A failed step raises the program's TInOutError.
  TResultsReader(const std::string& path, std::uint64_t capacity);
  TResultsReader(const TResultsReader&) = delete;
  TResultsReader& operator=(const TResultsReader&) = delete;

  // The whole records the file held when it was opened, and whether it ended in part of one after
  // them, which Finish reports.
  std::uint64_t Records() const { return WholeRecords; }
  bool EndsInPartOfARecord() const { return PartialTail; }

  // Reads count records from record first on into bytes, which has room for them, and returns how
  // many whole records it read: fewer only when the file has become shorter since it was opened.
  // Several threads may read at once.
  std::size_t Read(std::uint64_t first, std::size_t count, std::uint8_t* bytes) const;

  // Hands the records from first to last - 1 to each(records, count), in order, blockRecords of them
  // at a time read into memory made once; a file that has become shorter since it was opened fails
  // with "Read beyond end of file" once the records before its end have been handed over. Several
  // threads may read their own records at once.
  template <class Each>
  void ReadBlocks(std::uint64_t first, std::uint64_t last, std::size_t blockRecords, const Each& each) const {
    std::vector<std::uint8_t> block;
    ReadBlocks(first, last, blockRecords, block, each);
  }
  // The same into memory of the caller's, made larger where it is too small for a block.
  template <class Each>
  void ReadBlocks(std::uint64_t first, std::uint64_t last, std::size_t blockRecords, std::vector<std::uint8_t>& block,
                  const Each& each) const {
    block.resize(std::max(
        block.size(), static_cast<std::size_t>(std::min<std::uint64_t>(blockRecords, last > first ? last - first : 0)) *
                          ResultRecSize));
    while (first < last) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(blockRecords, last - first));
      const std::size_t got = Read(first, wanted, block.data());
      each(static_cast<const std::uint8_t*>(block.data()), got);
      if (got < wanted) {
        throw TInOutError::ReadBeyondEnd();
      }
      first += got;
    }
  }

  // Ends the reading once every record has been taken: a file that ended in part of a record fails
  // with "Read beyond end of file", and a failed close with its error.
  void Finish();

private:
  std::string Path;
  TPosixFile File;
  std::uint64_t WholeRecords = 0;
  bool PartialTail = false;
};

} // namespace storage
