#pragma once
// The distinct names of a results file, each with a number: rows keep the number in place of the
// name, as a results file holds few names however many runs it holds. A record's name is found from
// the record's bytes as they are (its length byte and its 20-byte field, as three words compared at
// once), with no text made; the bytes of a field past the name's length count for nothing, and a
// length byte above 20 takes the whole field, as the codec reads it.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TNameTable final {
public:
  TNameTable() { Clear(); }

  // The number of the name in a record's bytes, of which it reads the first 24; a new name is added.
  std::uint32_t IdOfRecord(const std::uint8_t* record) {
    const TKey key = KeyOfRecord(record);
    const std::uint64_t hash = Hash(key);
    const TSlot slot = Slots[hash >> Shift];
    if (slot.Tag == static_cast<std::uint32_t>(hash) && slot.Id != NoId && Keys[slot.Id] == key) {
      return slot.Id;
    }
    return Find(key, hash);
  }
  // The same for a name of at most 20 characters.
  std::uint32_t IdOf(std::string_view name);

  // The name numbered id, as stored.
  std::string_view Name(std::uint32_t id) const {
    const char* bytes = reinterpret_cast<const char*>(Keys[id].Words.data());
    return {bytes + 1, static_cast<std::size_t>(static_cast<unsigned char>(bytes[0]))};
  }
  std::size_t Size() const { return Keys.size(); }
  void Clear();

private:
  // A name's length byte and its characters as they lie in a record, zeros after them.
  struct TKey {
    std::array<std::uint64_t, 3> Words{};
    bool operator==(const TKey&) const = default;
  };
  struct TSlot {
    std::uint32_t Tag = 0;
    std::uint32_t Id = NoId;
  };
  static constexpr std::uint32_t NoId = ~std::uint32_t{0};

  static TKey KeyOfRecord(const std::uint8_t* record);
  static std::uint64_t Hash(const TKey& key) {
    const std::uint64_t mixed = key.Words[0] ^ (key.Words[1] * 0x9E37'79B9'7F4A'7C15) ^
                                ((key.Words[2] + 0x632B'E59B'D9B4'E019) * 0xC2B2'AE3D'27D4'EB4F);
    return mixed * 0x1656'67B1'9E37'79F9;
  }
  // Looks the key up past its first slot, adding it when new.
  std::uint32_t Find(const TKey& key, std::uint64_t hash);
  void Grow();

  std::vector<TKey> Keys;
  // Open addressing, at most half full: each slot the number of a name and part of its hash.
  std::vector<TSlot> Slots;
  int Shift = 0;
};
