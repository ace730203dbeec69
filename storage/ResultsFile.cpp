#include "ResultsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

constexpr std::size_t NameOffset = 0;
constexpr std::size_t CorrectOffset = 22;
constexpr std::size_t AttemptedOffset = 24;
constexpr std::size_t DateOffset = 28;
static_assert(NameOffset + 1 + NameCapacity < CorrectOffset && AttemptedOffset + 2 < DateOffset &&
                  DateOffset + sizeof(double) == ResultRecSize,
              "the record's fields are where the file format puts them");

void PutLittleEndian(TResultBytes& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint64_t GetLittleEndian(const TResultBytes& bytes, std::size_t at, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
  }
  return value;
}

bool FolderOfExists(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return true;
  }
  struct stat status {};
  const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

[[noreturn]] void Fail(const std::string& path) {
  const int error = errno;
  throw TInOutError::FromSystem(error, error == ENOENT && !FolderOfExists(path));
}

// An open results file: closed on every way out; a close that fails is reported unless an error
// is already on its way.
class TOpenFile final {
public:
  struct TAdopt {};

  TOpenFile(const std::string& path, int flags) : TOpenFile(TAdopt{}, path, Opened(path, flags)) {}
  // Takes over a descriptor that is already open.
  TOpenFile(TAdopt, const std::string& path, int descriptor) : Path(path), Descriptor(descriptor) {}
  ~TOpenFile() noexcept(false) {
    if (Descriptor >= 0 && ::close(Descriptor) != 0 && std::uncaught_exceptions() == 0) {
      Fail(Path);
    }
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;

  // Exclusive for a writer; shared for a reader, who then never sees half of a record being added.
  void Lock(int how = LOCK_EX) {
    while (::flock(Descriptor, how) != 0) {
      if (errno != EINTR) {
        Fail(Path);
      }
    }
  }
  std::uint64_t Size() {
    struct stat status {};
    if (::fstat(Descriptor, &status) != 0) {
      Fail(Path);
    }
    return static_cast<std::uint64_t>(status.st_size);
  }
  void Seek(std::uint64_t position) {
    if (::lseek(Descriptor, static_cast<off_t>(position), SEEK_SET) < 0) {
      Fail(Path);
    }
  }
  // Reads up to size bytes; fewer only at the end of the file.
  std::size_t Read(std::uint8_t* into, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t count = ::read(Descriptor, into + done, size - done);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count < 0) {
        Fail(Path);
      }
      if (count == 0) {
        break;
      }
      done += static_cast<std::size_t>(count);
    }
    return done;
  }
  void WriteRecord(const TResultBytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t count = ::write(Descriptor, bytes.data() + done, bytes.size() - done);
      if (count < 0 && errno == EINTR) {
        continue;
      }
      if (count < 0 && errno != ENOSPC && errno != EFBIG && errno != EDQUOT) {
        Fail(Path);
      }
      if (count <= 0) {
        throw TInOutError::DiskFull();
      }
      done += static_cast<std::size_t>(count);
    }
  }

private:
  static int Opened(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) {
      Fail(path);
    }
    return descriptor;
  }

  std::string Path;
  int Descriptor;
};

void AppendTo(TOpenFile& file, const TResultRec& record) {
  file.Lock();
  const std::uint64_t wholeRecords = file.Size() / ResultRecSize;
  file.Seek(wholeRecords * ResultRecSize);
  file.WriteRecord(EncodeResult(record));
}

} // namespace

TResultRec ResultOfRun(const std::string& name, std::int32_t correctCount, std::int32_t attemptedCount, double date) {
  return {name.substr(0, NameCapacity), static_cast<std::uint16_t>(correctCount),
          static_cast<std::uint16_t>(attemptedCount), date};
}

TResultBytes EncodeResult(const TResultRec& record) {
  TResultBytes bytes{};
  const std::size_t length = std::min(record.Name.size(), NameCapacity);
  bytes[NameOffset] = static_cast<std::uint8_t>(length);
  std::memcpy(bytes.data() + NameOffset + 1, record.Name.data(), length);
  PutLittleEndian(bytes, CorrectOffset, record.Correct, 2);
  PutLittleEndian(bytes, AttemptedOffset, record.Attempted, 2);
  PutLittleEndian(bytes, DateOffset, std::bit_cast<std::uint64_t>(record.Date), 8);
  return bytes;
}

TResultRec DecodeResult(const TResultBytes& bytes) {
  TResultRec record;
  const std::size_t length = std::min<std::size_t>(bytes[NameOffset], NameCapacity);
  record.Name.assign(reinterpret_cast<const char*>(bytes.data() + NameOffset + 1), length);
  record.Correct = static_cast<std::uint16_t>(GetLittleEndian(bytes, CorrectOffset, 2));
  record.Attempted = static_cast<std::uint16_t>(GetLittleEndian(bytes, AttemptedOffset, 2));
  record.Date = std::bit_cast<double>(GetLittleEndian(bytes, DateOffset, 8));
  return record;
}

TInOutError TInOutError::FromSystem(int error, bool missingFolder) {
  switch (error) {
  case ENOENT:
    return missingFolder ? TInOutError(3, "Invalid filename") : TInOutError(2, "File not found");
  case ENOTDIR:
  case ENAMETOOLONG:
    return {3, "Invalid filename"};
  case EMFILE:
  case ENFILE:
    return {4, "Too many open files"};
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
  case ETXTBSY:
    return {5, "File access denied"};
  case ENOSPC:
  case EFBIG:
  case EDQUOT:
    return DiskFull();
  default:
    return {error, "I/O error " + std::to_string(error)};
  }
}

bool ResultsFileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

void ReadResults(const std::string& path, const std::function<void(const TResultRec&)>& handOver) {
  if (!ResultsFileExists(path)) {
    return;
  }
  TOpenFile file(path, O_RDWR);
  file.Lock(LOCK_SH);
  const std::uint64_t size = file.Size();
  // Whole records are read a buffer at a time; each is handed over as soon as it is decoded.
  constexpr std::size_t BufferRecords = 1820;
  std::vector<std::uint8_t> buffer(BufferRecords * ResultRecSize);
  std::uint64_t position = 0;
  while (position < size) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - position));
    const std::size_t got = file.Read(buffer.data(), wanted);
    const std::size_t whole = got / ResultRecSize;
    for (std::size_t i = 0; i < whole; ++i) {
      TResultBytes bytes;
      std::memcpy(bytes.data(), buffer.data() + i * ResultRecSize, ResultRecSize);
      handOver(DecodeResult(bytes));
    }
    position += whole * ResultRecSize;
    if (whole * ResultRecSize != got || got < wanted) {
      throw TInOutError::ReadBeyondEnd();
    }
  }
}

void AppendResult(const std::string& path, const TResultRec& record) {
  TOpenFile file(path, O_RDWR);
  AppendTo(file, record);
}

void CreateResultsFile(const TResultRec& record, const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    const int error = errno;
    if (error == EEXIST && ResultsFileExists(path)) {
      // Made by another program since we looked: append, so both records stay.
      AppendResult(path, record);
      return;
    }
    // A folder in the file's place cannot be replaced by the file.
    throw TInOutError::FromSystem(error == EEXIST ? EISDIR : error, error == ENOENT && !FolderOfExists(path));
  }
  TOpenFile file(TOpenFile::TAdopt{}, path, descriptor);
  AppendTo(file, record);
}

} // namespace storage
