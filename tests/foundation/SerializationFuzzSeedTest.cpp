// One fuzz target for every parser of the serialisation helpers (binary
// records, compressed arrays, Base64, XML text and bytes), with a bounded
// input size. Its seed inputs, and a fixed set of mutations of them, run here
// as ordinary tests: each input must either parse or raise SerializationError
// (never another error, a crash or a sanitizer report), and what parses must
// survive writing it back.
//
// To drive it from a fuzzing engine, compile this file alone with
// -DSNUG_SERIALIZATION_FUZZ_TARGET (e.g. clang++ -fsanitize=fuzzer,address).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/foundation/SerializationBase64.h"
#include "src/foundation/SerializationBinary.h"
#include "src/foundation/SerializationCompression.h"
#include "src/foundation/SerializationXml.h"

namespace SerializationFuzz {

using namespace BrevikSDKSlim;
using X = XMLSerializationExtensions;

constexpr std::size_t k_MaxInput = 64 << 10;

struct Item {
  std::string Name;
  int Count = 0;
  float Weight = 0;
  std::vector<Engine::Vector3> Points;
  std::optional<bool> Flag;
  bool operator==(const Item&) const = default;
  template <class S>
  static void Describe(S& s) {
    s.Field("Name", &Item::Name);
    s.Field("Count", &Item::Count);
    s.Field("Weight", &Item::Weight);
    s.Field("Points", &Item::Points);
    s.Field("Flag", &Item::Flag);
  }
};

void Check(bool holds, const char* what) {
  if (!holds) throw std::logic_error(what);
}

template <class F>
void Tolerate(F&& parse) {
  try {
    parse();
  } catch (const SerializationError&) {
    // refused input: the expected outcome for most mutations
  }
}

// The fuzz target. Throws std::logic_error when a parsed value does not
// survive being written back; any exception other than SerializationError is
// a finding too.
void FuzzOne(ByteView input) {
  if (input.size() > k_MaxInput) input = input.first(k_MaxInput);
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());

  Tolerate([&] {
    BinaryReader r(input);
    const Bytes array = SerializationExtensions::ReadbByteArray(r);
    const std::string s = r.ReadString();
    const std::optional<Guid> id = SerializationExtensions::ReadGuidNullable(r);
    const bool flag = r.ReadBoolean();
    const Engine::Vector2 v = SerializationExtensions::ReadVector2(r);
    BinaryWriter w;
    SerializationExtensions::WriteByteArray(w, array);
    w.WriteString(s);
    SerializationExtensions::WriteGuid(w, id);
    w.WriteBoolean(flag);
    SerializationExtensions::WriteVector2(w, v);
    Check(w.bytes() == Bytes(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(r.position())),
          "a binary record read back differently");
  });
  Tolerate([&] {
    BinaryReader r(input);
    const Bytes data = SerializationExtensions::ReadbByteArrayCompressed(r);
    Check(CompressionExtensions::DecompressBytes(CompressionExtensions::CompressBytes(data)) == data,
          "decompressed data did not survive recompression");
  });
  Tolerate([&] {
    const Bytes data = CompressionExtensions::DecompressBytes(input, 1 << 20);
    Check(CompressionExtensions::DecompressBytes(CompressionExtensions::CompressBytes(data)) == data,
          "decompressed data did not survive recompression");
  });
  Tolerate([&] {
    const Bytes data = ConversionExtensions::FromBase64(text);
    Check(ConversionExtensions::ToBase64(data) == text, "accepted Base64 text was not canonical");
  });
  auto xmlSurvives = [](const std::optional<Item>& item) {
    if (!item) return;
    const std::optional<std::string> written = X::XMLSerialize_ToString(*item);
    if (!written) return;  // the default item is not written
    Check(X::XMLSerialize_ToString(*X::XMLDeserialize_ToObject<Item>(*written)) == written,
          "parsed XML did not survive writing it back");
  };
  Tolerate([&] { xmlSurvives(X::XMLDeserialize_ToObject<Item>(input)); });
  Tolerate([&] { xmlSurvives(X::XMLDeserialize_ToObject<Item>(text)); });
}

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  auto bytesOf = [](std::string_view s) { return Bytes(s.begin(), s.end()); };

  BinaryWriter record;
  SerializationExtensions::WriteByteArray(record, Bytes{1, 2, 3});
  record.WriteString("h\xC3\xA9llo");
  SerializationExtensions::WriteGuid(record, Guid::Parse("00112233-4455-6677-8899-aabbccddeeff"));
  record.WriteBoolean(true);
  SerializationExtensions::WriteVector2(record, {1, 2});
  seeds.push_back(record.bytes());

  BinaryWriter compressedArray;
  SerializationExtensions::WriteByteArrayCompressed(compressedArray, bytesOf("abcabcabcabc hello hello"));
  seeds.push_back(compressedArray.bytes());
  seeds.push_back(CompressionExtensions::CompressBytes(bytesOf("abc")));
  seeds.push_back(CompressionExtensions::CompressBytes(Bytes(3000, 'z')));
  seeds.push_back(bytesOf("Zm9vYmFy"));
  seeds.push_back(bytesOf("MyIRAFVEd2aImaq7zN3u/w=="));

  Item item;
  item.Name = "a & b\r\n";
  item.Count = -3;
  item.Weight = 0.5f;
  item.Points = {{1, 2, 3}, {-1, 0, 1e-7f}};
  item.Flag = false;
  seeds.push_back(bytesOf(*X::XMLSerialize_ToString(item)));
  seeds.push_back(*X::XMLSerialize_ToArray(item));
  seeds.push_back(bytesOf("<Item><Name><![CDATA[x]]>y</Name><Count>+4</Count></Item>"));
  seeds.push_back(Bytes{});
  return seeds;
}

// Fixed mutations: bit flips, cuts, insertions, repeated runs and large
// numbers written over length fields.
Bytes Mutate(Bytes data, std::mt19937& random) {
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  switch (pick(6)) {
    case 0:
      if (!data.empty()) data[pick(data.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
      break;
    case 1:
      data.resize(pick(data.size() + 1));
      break;
    case 2:
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(pick(data.size() + 1)), static_cast<std::uint8_t>(pick(256)));
      break;
    case 3: {
      const std::size_t from = pick(data.size() + 1);
      const std::size_t length = std::min<std::size_t>(pick(16) + 1, data.size() - from);
      const Bytes run(data.begin() + static_cast<std::ptrdiff_t>(from),
                      data.begin() + static_cast<std::ptrdiff_t>(from + length));
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(from), run.begin(), run.end());
      break;
    }
    case 4: {
      static constexpr std::uint32_t k_Big[] = {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x04000001u, 0x00010000u};
      const std::uint32_t n = k_Big[pick(std::size(k_Big))];
      const std::size_t at = pick(data.size() + 1);
      for (std::size_t i = 0; i < 4 && at + i < data.size(); ++i) data[at + i] = static_cast<std::uint8_t>(n >> (8 * i));
      break;
    }
    default:
      if (!data.empty()) data[pick(data.size())] = static_cast<std::uint8_t>(pick(256));
      break;
  }
  return data;
}

}  // namespace SerializationFuzz

#ifdef SNUG_SERIALIZATION_FUZZ_TARGET

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SerializationFuzz::FuzzOne(BrevikSDKSlim::ByteView(data, size));
  return 0;
}

#else

#include <gtest/gtest.h>

namespace SerializationFuzz {

TEST(SerializationFuzzSeedTest, SeedsParseAndSurviveWritingBack) {
  for (const Bytes& seed : Seeds()) EXPECT_NO_THROW(FuzzOne(seed)) << seed.size();
}

TEST(SerializationFuzzSeedTest, MutatedSeedsParseOrAreRefused) {
  std::mt19937 random(20240301);
  for (const Bytes& seed : Seeds()) {
    Bytes current = seed;
    for (int round = 0; round < 400; ++round) {
      // Mostly mutate the last input further, sometimes start over from the seed.
      current = Mutate(round % 8 == 0 ? seed : current, random);
      ASSERT_NO_THROW(FuzzOne(current)) << "seed of " << seed.size() << " bytes, round " << round;
    }
  }
}

TEST(SerializationFuzzSeedTest, InputIsCutToTheBound) {
  const Bytes huge(k_MaxInput * 2, 'A');
  EXPECT_NO_THROW(FuzzOne(huge));
}

}  // namespace SerializationFuzz

#endif
