/*
 * Gives each distinct name a number by hashing a 24-byte key made from its record and probing an
 * open-addressed table. Text passed to IdOf is first laid out as a record, so both ways in make
 * the same key. Find adds an unseen key under the next number, growing the slots first if they
 * would be over half full, and numbers hold until Clear.
 */
#include "NameTable.h"

#include "storage/ResultsFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int FirstBits = 6;

// For each length byte, the bytes of a record's first 24 that belong to its name: the length byte
// and as many characters, 20 at most.
using TMasks = std::array<std::array<std::uint64_t, 3>, 256>;
// Built as bytes and copied, so the masks suit the machine's byte order. Length 3 keeps 4 bytes,
// 200 keeps 21.
const TMasks Masks = [] {
  TMasks masks{};
  for (std::size_t length = 0; length < masks.size(); ++length) {
    std::array<std::uint8_t, 24> kept{};
    std::fill_n(kept.begin(), 1 + std::min(length, storage::NameCapacity), 0xFF);
    std::memcpy(masks[length].data(), kept.data(), kept.size());
  }
  return masks;
}();

} // namespace

TNameTable::TKey TNameTable::KeyOfRecord(const std::uint8_t* record) {
  static_assert(sizeof(TKey) == 24 && storage::NameOffset == 0 && 1 + storage::NameCapacity <= 24);
  TKey key;
  std::memcpy(key.Words.data(), record, sizeof key.Words);
  const std::uint8_t length = record[storage::NameOffset];
  const auto& mask = Masks[length];
  for (std::size_t i = 0; i < key.Words.size(); ++i) {
    key.Words[i] &= mask[i];
  }
  if (length > storage::NameCapacity) {
    // The length byte said more than the field holds.
    std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(key.Words.data());
    // Without this, lengths 200 and 20 over the same field would give two keys, and Name would
    // read past the key.
    bytes[0] = storage::NameCapacity;
  }
  return key;
}

std::uint32_t TNameTable::IdOf(std::string_view name) {
  std::array<std::uint8_t, 24> record{};
  record[0] = static_cast<std::uint8_t>(std::min(name.size(), storage::NameCapacity));
  std::memcpy(record.data() + 1, name.data(), record[0]);
  return IdOfRecord(record.data());
}

void TNameTable::Clear() {
  Keys.clear();
  Slots.assign(std::size_t{1} << FirstBits, TSlot{});
  Shift = 64 - FirstBits;
}

std::uint32_t TNameTable::Find(const TKey& key, std::uint64_t hash) {
  const std::size_t mask = Slots.size() - 1;
  const auto tag = static_cast<std::uint32_t>(hash);
  for (std::size_t at = hash >> Shift;; at = (at + 1) & mask) {
    TSlot& slot = Slots[at];
    if (slot.Id == NoId) {
      // 64 slots take 32 names; the 33rd (2 x 33 > 64) doubles them first and probes afresh, as
      // the slots are laid out anew. The free slots are what ends this loop for an unseen key.
      if (2 * (Keys.size() + 1) > Slots.size()) {
        Grow();
        return Find(key, hash);
      }
      slot = {tag, static_cast<std::uint32_t>(Keys.size())};
      Keys.push_back(key);
      return slot.Id;
    }
    if (slot.Tag == tag && Keys[slot.Id] == key) {
      return slot.Id;
    }
  }
}

void TNameTable::Grow() {
  Slots.assign(Slots.size() * 2, TSlot{});
  // One more top bit of the hash now picks the slot, matching the doubled count.
  --Shift;
  const std::size_t mask = Slots.size() - 1;
  for (std::uint32_t id = 0; id < Keys.size(); ++id) {
    const std::uint64_t hash = Hash(Keys[id]);
    std::size_t at = hash >> Shift;
    while (Slots[at].Id != NoId) {
      at = (at + 1) & mask;
    }
    Slots[at] = {static_cast<std::uint32_t>(hash), id};
  }
}
