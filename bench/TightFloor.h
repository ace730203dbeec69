#pragma once
// The floor of reading a results file, written here apart from the program: one read of the whole
// file into a buffer, then a memcpy of each record's fields into a plain struct of 40 bytes. Its
// memory is made once and kept from one reading to the next, or made afresh for each.

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

struct TFloorRecord {
  double Date;
  std::uint16_t Correct;
  std::uint16_t Attempted;
  std::uint8_t Length;
  char Name[20];
};
static_assert(sizeof(TFloorRecord) == 40, "the floor's struct is of 40 bytes");

class TTightFloor {
public:
  // Reads into the memory made at the first reading.
  void Read(const std::string& path) { ReadInto(path, Bytes, Records, Capacity, Count); }

  // Reads into memory made for this reading alone.
  static void ReadFresh(const std::string& path) {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::unique_ptr<TFloorRecord[]> records;
    std::size_t capacity = 0;
    std::size_t count = 0;
    ReadInto(path, bytes, records, capacity, count);
  }

  std::size_t Size() const { return Count; }
  const TFloorRecord& operator[](std::size_t i) const { return Records[i]; }

private:
  static void ReadInto(const std::string& path, std::unique_ptr<std::uint8_t[]>& bytes,
                       std::unique_ptr<TFloorRecord[]>& records, std::size_t& capacity, std::size_t& count) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0) {
      throw std::runtime_error("cannot read " + path);
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    count = size / 36;
    if (count > capacity) {
      bytes = std::make_unique_for_overwrite<std::uint8_t[]>(count * 36);
      records = std::make_unique_for_overwrite<TFloorRecord[]>(count);
      capacity = count;
    }
    if (::read(file, bytes.get(), count * 36) != static_cast<ssize_t>(count * 36)) {
      throw std::runtime_error("cannot read " + path);
    }
    ::close(file);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* from = bytes.get() + i * 36;
      TFloorRecord& to = records[i];
      std::memcpy(&to.Length, from, 1);
      std::memcpy(to.Name, from + 1, 20);
      std::memcpy(&to.Correct, from + 22, 2);
      std::memcpy(&to.Attempted, from + 24, 2);
      std::memcpy(&to.Date, from + 28, 8);
    }
  }

  std::unique_ptr<std::uint8_t[]> Bytes;
  std::unique_ptr<TFloorRecord[]> Records;
  std::size_t Capacity = 0;
  std::size_t Count = 0;
};

} // namespace bench
