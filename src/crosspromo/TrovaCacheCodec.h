#pragma once
// The byte form of the cache file: one Trova_Data.
//
//   "TRVC"                 magic, 4 bytes
//   version                2 bytes, little-endian (k_CacheVersion)
//   reserved               2 bytes, 0
//   payload length         4 bytes, little-endian, at most k_MaxCacheBytes
//   payload CRC-32         4 bytes, little-endian (the zlib polynomial)
//   payload                the four records in Trova_Data's order:
//     remote settings      its twenty strings in field order
//     app list             a count, then per app: appTitle, name, bundleID,
//                          appStoreID (strings) and quantityVideo (4 bytes, signed)
//     creative group       a count and the GP names, a count and the iOS names
//     more-games group     the same
//   strings are a 4-byte length (at most k_MaxString) and their bytes; counts
//   are 4 bytes (at most k_MaxCount).
//
// Decoding checks every length against the bounds and the bytes left before it
// allocates anything, and needs the payload to end exactly where its last
// record does; anything else is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/crosspromo/TrovaRecords.h"

namespace Trova {

inline constexpr std::uint16_t k_CacheVersion = 1;
inline constexpr std::size_t k_CacheHeaderBytes = 16;
inline constexpr std::size_t k_MaxCacheBytes = std::size_t{4} << 20;
inline constexpr std::size_t k_MaxString = std::size_t{64} << 10;
inline constexpr std::size_t k_MaxCount = 10000;

// Throws RecordError when a string or list is over its bound.
std::vector<std::uint8_t> EncodeCache(const Trova_Data& data);
// The decoded graph, or nothing with the reason in `why`.
std::optional<Trova_Data> DecodeCache(const std::uint8_t* bytes, std::size_t size, std::string* why = nullptr);

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size);

}  // namespace Trova
