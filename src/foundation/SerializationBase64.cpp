/*
 * Bytes become padded Base64 and back, three bytes against four characters, through a 24-bit
 * accumulator. Decoding uses a reverse table built at compile time from the encoder's alphabet, so
 * the two cannot drift apart.
 */
#include "src/foundation/SerializationBase64.h"

#include <array>

namespace BrevikSDKSlim {

namespace {

constexpr char k_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable() {
  std::array<int, 256> table{};
  // -1 marks characters outside the alphabet. '=' keeps it too, so padding anywhere but at the end
  // is rejected.
  for (int& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(k_Alphabet[i])] = i;
  return table;
}

constexpr std::array<int, 256> k_Decode = MakeDecodeTable();

[[noreturn]] void NotBase64(std::string_view why) { throw SerializationError("not Base64 text: " + std::string(why)); }

}  // namespace

std::string ConversionExtensions::ToBase64(ByteView data) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(data[i]) << 16 | static_cast<std::uint32_t>(data[i + 1]) << 8 |
                            data[i + 2];
    out.push_back(k_Alphabet[n >> 18 & 63]);
    out.push_back(k_Alphabet[n >> 12 & 63]);
    out.push_back(k_Alphabet[n >> 6 & 63]);
    out.push_back(k_Alphabet[n & 63]);
  }
  const std::size_t left = data.size() - i;
  if (left > 0) {
    // One leftover byte fills two characters, two fill three, and the spare low bits stay zero, as
    // the decoder demands. The byte 0x4D becomes "TQ==".
    std::uint32_t n = static_cast<std::uint32_t>(data[i]) << 16;
    if (left == 2) n |= static_cast<std::uint32_t>(data[i + 1]) << 8;
    out.push_back(k_Alphabet[n >> 18 & 63]);
    out.push_back(k_Alphabet[n >> 12 & 63]);
    out.push_back(left == 2 ? k_Alphabet[n >> 6 & 63] : '=');
    out.push_back('=');
  }
  return out;
}

Bytes ConversionExtensions::FromBase64(std::string_view data) {
  if (data.size() % 4 != 0) NotBase64("length " + std::to_string(data.size()) + " is not a multiple of 4");
  Bytes out;
  if (data.empty()) return out;
  std::size_t padding = 0;
  // The length is at least 4 here, so the second-last character exists.
  if (data.back() == '=') padding = data[data.size() - 2] == '=' ? 2 : 1;
  out.reserve(data.size() / 4 * 3 - padding);
  const std::size_t body = data.size() - padding;
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < body; ++i) {
    const int v = k_Decode[static_cast<unsigned char>(data[i])];
    if (v < 0) NotBase64("character at " + std::to_string(i) + " is outside the alphabet");
    n = n << 6 | static_cast<std::uint32_t>(v);
    if (i % 4 == 3) {
      out.push_back(static_cast<std::uint8_t>(n >> 16));
      out.push_back(static_cast<std::uint8_t>(n >> 8));
      out.push_back(static_cast<std::uint8_t>(n));
      // Clearing after every fourth character leaves only the last partial group in n after the
      // loop: 12 bits with two padding characters, 18 with one.
      n = 0;
    }
  }
  if (padding == 2) {  // two characters carry one byte and 4 unused bits
    // Without this check "TR==" would decode to 0x4D just as "TQ==" does.
    if ((n & 0xF) != 0) NotBase64("unused bits are set");
    out.push_back(static_cast<std::uint8_t>(n >> 4));
  } else if (padding == 1) {  // three characters carry two bytes and 2 unused bits
    if ((n & 0x3) != 0) NotBase64("unused bits are set");
    out.push_back(static_cast<std::uint8_t>(n >> 10));
    out.push_back(static_cast<std::uint8_t>(n >> 2));
  }
  return out;
}

}  // namespace BrevikSDKSlim
