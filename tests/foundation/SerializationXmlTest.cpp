// The XML helpers: the document layout, round trips through text, bytes and
// files, refused documents, bounded input, and files that stay inside the
// persistent data folder whatever names they are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RuntimeFixture.h"
#include "TempDir.h"
#include "src/foundation/EnumExtensions.h"
#include "src/foundation/SerializationXml.h"

namespace SerializationXmlTest {

using namespace BrevikSDKSlim;
using X = XMLSerializationExtensions;
namespace fs = std::filesystem;

// Checks the XML helpers from the exact text they write to the files they keep in the data folder.
// Spot and Profile list their fields through Describe, and Sample fills a Profile with awkward
// values that most round trips reuse. The tests move outwards: layout, text and UTF-16 bytes,
// refused documents, then files. Text and byte calls give an empty optional for something absent
// and throw SerializationError for something malformed, while the file tests add filesystem errors
// and UnsafePathError.
enum class eMood { Calm = 0, Busy = 1, Odd = 7 };

}  // namespace SerializationXmlTest

template <>
struct BrevikSDKSlim::EnumNames<SerializationXmlTest::eMood> {
  // Odd (7) is left out of the table on purpose: the layout test expects a member without a name
  // to be written as its number.
  static constexpr std::array<std::pair<std::string_view, SerializationXmlTest::eMood>, 2> k_Values{
      {{"Calm", SerializationXmlTest::eMood::Calm}, {"Busy", SerializationXmlTest::eMood::Busy}}};
};

namespace SerializationXmlTest {

// Named by its C++ name (no k_XmlName).
struct Spot {
  std::string Name;
  Engine::Vector2 At{0, 0};
  std::vector<int> Tags;
  // Equality does two jobs: tests compare whole records with it, and the serialiser uses it to
  // recognise a value equal to its type's default, which it treats as absent.
  bool operator==(const Spot&) const = default;
  template <class S>
  static void Describe(S& s) {
    s.Field("Name", &Spot::Name);
    s.Field("At", &Spot::At);
    s.Field("Tags", &Spot::Tags);
  }
};

struct Profile {
  // Sets the root element, so documents for this type start with <PlayerProfile>. The refused
  // cases need the same root, or they would fail there before reaching the field under test.
  static constexpr const char* k_XmlName = "PlayerProfile";
  std::string Name;
  int Level = 0;
  long long Coins = 0;
  // Written as a number from 0 to 255, not as a character; 256 is refused on reading.
  std::uint8_t Small = 0;
  float Volume = 0;
  double Ratio = 0;
  bool Muted = false;
  eMood Mood = eMood::Calm;
  eMood Other = eMood::Calm;
  Guid Id;
  Engine::Vector3 Home{0, 0, 0};
  Engine::Color Tint;
  std::vector<std::string> Words;
  std::vector<Spot> Spots;
  std::optional<int> Bonus;
  bool operator==(const Profile&) const = default;
  template <class S>
  static void Describe(S& s) {
    s.Field("Name", &Profile::Name);
    s.Field("Level", &Profile::Level);
    s.Field("Coins", &Profile::Coins);
    s.Field("Small", &Profile::Small);
    s.Field("Volume", &Profile::Volume);
    s.Field("Ratio", &Profile::Ratio);
    s.Field("Muted", &Profile::Muted);
    s.Field("Mood", &Profile::Mood);
    s.Field("Other", &Profile::Other);
    s.Field("Id", &Profile::Id);
    s.Field("Home", &Profile::Home);
    s.Field("Tint", &Profile::Tint);
    s.Field("Words", &Profile::Words);
    s.Field("Spots", &Profile::Spots);
    s.Field("Bonus", &Profile::Bonus);
  }
};

// A record without ==: never taken as absent.
struct Note {
  std::string Text;
  template <class S>
  static void Describe(S& s) {
    s.Field("Text", &Note::Text);
  }
};

// Builds the value used by most round trips. Its numbers sit at limits or need exact text, so a
// lossy conversion shows up as an inequality.
Profile Sample() {
  Profile p;
  // Mixes leading and trailing spaces, quotes, markup characters and the CDATA terminator with
  // characters of two, three and four UTF-8 bytes. The last one needs a surrogate pair in the
  // UTF-16 form.
  p.Name = "  Ann \"&\" <Bo> ]]> \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
  p.Level = -7;
  // The smallest long long is written as a subtraction because 9223372036854775808 does not fit
  // the type before the minus sign is applied.
  p.Coins = -9'223'372'036'854'775'807LL - 1;
  p.Small = 255;
  p.Volume = 0.1f;
  p.Ratio = 1e-300;
  p.Muted = true;
  p.Mood = eMood::Busy;
  p.Other = eMood::Odd;
  p.Id = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
  p.Home = {1.5f, -2, 3e9f};
  p.Tint = {0.25f, 0.5f, 0.75f, 1};
  // Covers an empty string, blank text, a lone tab and all three line endings. XML readers turn a
  // raw carriage return into a line feed, so these come back intact only if it is written as a
  // reference.
  p.Words = {"", "   ", "a\r\nb\rc\n", "\t"};
  // The second Spot equals its default. It still has to be written, or the list would come back
  // one item short.
  p.Spots = {Spot{"Door", {1, 2.5f}, {3, -4}}, Spot{}};
  // Zero inside an optional is a present value and must not come back as an empty optional.
  p.Bonus = 0;
  return p;
}

// UTF-16LE (no mark) to UTF-8, for checking the byte form.
std::string Utf16ToUtf8(const Bytes& bytes, std::size_t from) {
  std::string out;
  // Reads two bytes at a time from the given offset; an odd byte at the end is ignored.
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first: AC 20 gives 0x20AC. The bytes are promoted to int before the
    // shift, so the upper one is not lost.
    char32_t cp = static_cast<char32_t>(bytes[i] | bytes[i + 1] << 8);
    // A high surrogate is joined with the unit after it. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. The second unit is taken to be a low surrogate, so the input must be
    // well-formed UTF-16.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = static_cast<char32_t>(bytes[i + 2] | bytes[i + 3] << 8);
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      // Skips the low unit, on top of the loop's own step of two.
      i += 2;
    }
    // The branches choose one to four bytes by size. 0xE9 takes the second: 0xC0 | 3 gives C3 and
    // 0x80 | 0x29 gives A9. 0x20AC takes the third and gives E2 82 AC. Shifts bind tighter than |,
    // which is why the lead bytes need no parentheses.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any existing contents. The stream closes on return, so the data is flushed before a
// test reads the file. It does not create folders.
void WriteFile(const fs::path& path, std::string_view contents) {
  std::ofstream out(path, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted to make comparisons stable.
  std::sort(names.begin(), names.end());
  return names;
}

// ------------------------------------------------------------ layout

TEST(XmlLayoutTest, SmallRecordText) {
  const Spot spot{"Door & <Hall>", {1, 2.5f}, {3, -4}};
  // Pins the whole text, including the two-space indent and the final newline. The declaration
  // says utf-16 here, whereas saved files declare utf-8.
  EXPECT_EQ(X::XMLSerialize_ToString(spot),
            "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
            "<Spot>\n"
            "  <Name>Door &amp; &lt;Hall&gt;</Name>\n"
            "  <At>\n"
            "    <x>1</x>\n"
            "    <y>2.5</y>\n"
            "  </At>\n"
            "  <Tags>\n"
            "    <int>3</int>\n"
            "    <int>-4</int>\n"
            "  </Tags>\n"
            "</Spot>\n");
}

TEST(XmlLayoutTest, ValuesAndTypeNames) {
  Profile p;
  p.Name = "a\rb";
  p.Mood = eMood::Busy;
  p.Other = eMood::Odd;
  p.Volume = 0.1f;
  // Dereferencing is fine because p differs from a default Profile; an unchanged one would give an
  // empty optional.
  const std::string text = *X::XMLSerialize_ToString(p);
  EXPECT_NE(text.find("\n<PlayerProfile>\n"), std::string::npos);
  EXPECT_NE(text.find("<Name>a&#13;b</Name>"), std::string::npos);  // a carriage return survives reading
  EXPECT_NE(text.find("<Mood>Busy</Mood>"), std::string::npos);      // by name
  EXPECT_NE(text.find("<Other>7</Other>"), std::string::npos);       // no name: by number
  EXPECT_NE(text.find("<Volume>0.1</Volume>"), std::string::npos);   // shortest text of the float
  EXPECT_NE(text.find("<Id>00000000-0000-0000-0000-000000000000</Id>"), std::string::npos);
  EXPECT_NE(text.find("<Words />"), std::string::npos);
  EXPECT_EQ(text.find("<Bonus"), std::string::npos);  // an empty optional is left out

  // A bare value takes its root name from its type, and a list of strings becomes ArrayOfString
  // with string items.
  EXPECT_EQ(X::XMLSerialize_ToString(42), "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<int>42</int>\n");
  EXPECT_NE(X::XMLSerialize_ToString(std::vector<std::string>{"x"})->find("<ArrayOfString>\n  <string>x</string>"),
            std::string::npos);
  const float specials[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  EXPECT_NE(X::XMLSerialize_ToString(specials[0])->find("<float>INF</float>"), std::string::npos);
  EXPECT_NE(X::XMLSerialize_ToString(specials[1])->find("<float>-INF</float>"), std::string::npos);
  // NaN is unequal to itself, so this needs isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(*X::XMLDeserialize_ToObject<float>("<float>NaN</float>")));
}

TEST(XmlLayoutTest, BytesAreTheTextInUtf16BehindItsMark) {
  const Profile p = Sample();
  const Bytes bytes = *X::XMLSerialize_ToArray(p);
  // Stops the test before the indexing below if the result is too short. FF FE marks little-endian
  // UTF-16, so '<' follows as 3C 00.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(bytes[2], '<');
  EXPECT_EQ(bytes[3], 0x00);
  // Starts at offset 2 to skip the mark. Apart from that, both forms must hold the same text,
  // including the declaration.
  EXPECT_EQ(Utf16ToUtf8(bytes, 2), *X::XMLSerialize_ToString(p));
}

// ------------------------------------------------------------ round trips

TEST(XmlRoundTripTest, TextAndBytesGiveTheObjectBack) {
  const Profile p = Sample();
  // The result is an optional compared with a plain Profile, so an empty result counts as a
  // mismatch.
  EXPECT_EQ(X::XMLDeserialize_ToObject<Profile>(*X::XMLSerialize_ToString(p)), p);
  EXPECT_EQ(X::XMLDeserialize_ToObject<Profile>(ByteView(*X::XMLSerialize_ToArray(p))), p);
  const std::vector<Spot> spots = p.Spots;
  EXPECT_EQ(X::XMLDeserialize_ToObject<std::vector<Spot>>(*X::XMLSerialize_ToString(spots)), spots);
}

TEST(XmlRoundTripTest, MissingElementsKeepDefaultsAndUnknownOnesAreIgnored) {
  // Extra is skipped together with the element nested in it, and reading goes on with Name after
  // it.
  const auto spot = X::XMLDeserialize_ToObject<Spot>("<Spot><Extra><Deep>1</Deep></Extra><Name>n</Name></Spot>");
  ASSERT_TRUE(spot);
  EXPECT_EQ(*spot, (Spot{"n", {0, 0}, {}}));
  // Blank text between elements is ignored, and a number may have spaces around it or a leading
  // plus sign.
  const auto numbers = X::XMLDeserialize_ToObject<Spot>("<Spot>\n  <Tags> <int> 5 </int><int>+6</int> </Tags>\n</Spot>");
  EXPECT_EQ(numbers->Tags, (std::vector<int>{5, 6}));
}

TEST(XmlRoundTripTest, AbsentObjectsAndEmptyInputGiveNoResult) {
  // Passing by value cannot tell "default" from "absent", so a default gives no result. Passing a
  // pointer can: null is absent, and any object it points to is written.
  EXPECT_EQ(X::XMLSerialize_ToString(Profile{}), std::nullopt);  // equals its type's default
  EXPECT_EQ(X::XMLSerialize_ToArray(Profile{}), std::nullopt);
  EXPECT_EQ(X::XMLSerialize_ToString(0), std::nullopt);
  EXPECT_EQ(X::XMLSerialize_ToString(static_cast<const Profile*>(nullptr)), std::nullopt);
  const Profile empty;
  EXPECT_TRUE(X::XMLSerialize_ToString(&empty).has_value());  // a present object through a pointer
  EXPECT_TRUE(X::XMLSerialize_ToString(Note{}).has_value());  // no == : never absent
  // Explicitly typed empty arguments select the text and the byte overload. Input of zero length
  // gives no result, while blank text is refused as a document without a root.
  EXPECT_EQ(X::XMLDeserialize_ToObject<Profile>(std::string_view()), std::nullopt);
  EXPECT_EQ(X::XMLDeserialize_ToObject<Profile>(ByteView()), std::nullopt);
}

// ------------------------------------------------------------ refused documents

TEST(XmlRefusedTest, DocumentsThatDoNotDescribeTheTypeAreErrors) {
  // Each document has a single fault. 2147483648 is one more than the largest int, and the
  // hexadecimal float would be accepted by a parser in the style of strtod.
  const std::vector<std::pair<const char*, std::string>> spotCases = {
      {"another root", "<Note><Text>x</Text></Note>"},
      {"unclosed element", "<Spot><Name>x</Spot>"},
      {"two roots", "<Spot /><Spot />"},
      {"text after the root", "<Spot />junk"},
      {"no root", "   "},
      {"element where text belongs", "<Spot><Name><b /></Name></Spot>"},
      {"list item of another type", "<Spot><Tags><string>1</string></Tags></Spot>"},
      {"not an integer", "<Spot><Tags><int>12x</int></Tags></Spot>"},
      {"integer out of range", "<Spot><Tags><int>2147483648</int></Tags></Spot>"},
      {"empty integer", "<Spot><Tags><int /></Tags></Spot>"},
      {"not a number", "<Spot><At><x>one</x></At></Spot>"},
      {"hexadecimal float", "<Spot><At><x>0x1p3</x></At></Spot>"},
      {"text that is not UTF-8", "<Spot><Name>\xC3</Name></Spot>"},
  };
  for (const auto& [name, text] : spotCases)
    EXPECT_THROW(X::XMLDeserialize_ToObject<Spot>(text), SerializationError) << name;

  const std::vector<std::pair<const char*, std::string>> profileCases = {
      {"unnamed enumeration member", "<PlayerProfile><Mood>Sleepy</Mood></PlayerProfile>"},
      {"byte out of range", "<PlayerProfile><Small>256</Small></PlayerProfile>"},
      {"not a bool", "<PlayerProfile><Muted>yes</Muted></PlayerProfile>"},
      {"not an identifier", "<PlayerProfile><Id>0011</Id></PlayerProfile>"},
  };
  for (const auto& [name, text] : profileCases)
    EXPECT_THROW(X::XMLDeserialize_ToObject<Profile>(text), SerializationError) << name;
}

TEST(XmlRefusedTest, TextXmlCannotHoldIsRefusedWhenWriting) {
  // The first two contain control characters that XML 1.0 cannot hold even as references. The
  // others are invalid UTF-8: a lead byte with nothing after it, an encoded surrogate, and a
  // two-byte form of '/', which needs one byte.
  for (const char* bad : {"bell\x07", "nul\x01", "cut \xC3", "surrogate \xED\xA0\x80", "overlong \xC0\xAF"}) {
    Spot spot;
    spot.Name = bad;
    EXPECT_THROW(X::XMLSerialize_ToString(spot), SerializationError) << bad;
  }
}

TEST(XmlRefusedTest, InputOverTheBoundIsRefusedBeforeParsing) {
  // The tags take 17 characters, so filling with the bound minus 17 gives a document of exactly
  // k_MaxXmlBytes, which is accepted. One more character is refused.
  const std::string shell = "<string></string>";
  const std::string atBound = "<string>" + std::string(X::k_MaxXmlBytes - shell.size(), 'a') + "</string>";
  ASSERT_EQ(atBound.size(), X::k_MaxXmlBytes);
  EXPECT_EQ(X::XMLDeserialize_ToObject<std::string>(atBound)->size(), X::k_MaxXmlBytes - shell.size());
  const std::string overBound = "<string>" + std::string(X::k_MaxXmlBytes - shell.size() + 1, 'a') + "</string>";
  EXPECT_THROW(X::XMLDeserialize_ToObject<std::string>(overBound), SerializationError);
  // The same oversized content goes through the byte overload, which has to apply the bound too.
  const Bytes overBytes(overBound.begin(), overBound.end());
  EXPECT_THROW(X::XMLDeserialize_ToObject<std::string>(ByteView(overBytes)), SerializationError);
}

// ------------------------------------------------------------ files

class XmlFileTest : public RuntimeFixture {};

TEST_F(XmlFileTest, SaveMakesTheFolderAndLoadGivesTheObjectBack) {
  // Neither folder exists yet, so saving has to create both levels.
  const fs::path path = dataDir() / "one" / "two" / "profile.xml";
  X::XMLSerialize_AndSaveTo(Sample(), path);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(path), Sample());
  const std::string contents = ReadFile(path);
  // Searching backwards from position 0 can match only at the start, which makes this a
  // starts-with test.
  EXPECT_EQ(contents.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlayerProfile>\n", 0), 0u);

  Profile changed = Sample();
  changed.Level = 99;
  // Saves over the existing file, so replacing is covered as well as creating.
  X::XMLSerialize_AndSaveTo(changed, path);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(path)->Level, 99);
  EXPECT_EQ(Entries(path.parent_path()), (std::vector<std::string>{"profile.xml"}));  // no temporary left
}

TEST_F(XmlFileTest, MissingFilesAndEmptyPathsGiveNoResultWithoutError) {
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "missing.xml"), std::nullopt);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "nofolder" / "missing.xml"), std::nullopt);
  // Here a parent of the path is an ordinary file. The system reports that differently from a
  // missing entry, yet loading must still give no result.
  WriteFile(dataDir() / "plain", "x");
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "plain" / "below.xml"), std::nullopt);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(fs::path()), std::nullopt);
  // Saving to an empty path returns quietly; an exception here would fail the test.
  X::XMLSerialize_AndSaveTo(Sample(), fs::path());
  X::XMLSerialize_AndSaveTo(Profile{}, dataDir() / "absent.xml");  // the default object is not saved
  EXPECT_FALSE(fs::exists(dataDir() / "absent.xml"));
}

TEST_F(XmlFileTest, BrokenFilesAreErrorsAndFailedSavesKeepTheOldFile) {
  // A file that exists but is empty is an error, unlike an empty string passed to the parser.
  WriteFile(dataDir() / "empty.xml", "");
  EXPECT_THROW(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "empty.xml"), SerializationError);
  // The first 100 characters end long before the closing root tag, so the document is incomplete.
  WriteFile(dataDir() / "cut.xml", X::XMLSerialize_ToString(Sample())->substr(0, 100));
  EXPECT_THROW(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "cut.xml"), SerializationError);
  // A directory in the file's place is a filesystem error, neither a missing file nor a malformed
  // document. The failed save must also leave the directory standing.
  fs::create_directories(dataDir() / "folder.xml");
  EXPECT_THROW(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "folder.xml"), fs::filesystem_error);
  EXPECT_THROW(X::XMLSerialize_AndSaveTo(Sample(), dataDir() / "folder.xml"), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(dataDir() / "folder.xml"));

  const fs::path kept = dataDir() / "kept.xml";
  X::XMLSerialize_AndSaveTo(Sample(), kept);
  const std::string before = ReadFile(kept);
  Profile bad = Sample();
  bad.Name = "bell\x07";
  // The control character makes serialisation fail. The bytes already on disk have to stay
  // identical, so the old file must not be truncated before the new text is known to be valid.
  EXPECT_THROW(X::XMLSerialize_AndSaveTo(bad, kept), SerializationError);
  EXPECT_EQ(ReadFile(kept), before);
}

TEST_F(XmlFileTest, FilesOverTheBoundAreRefused) {
  const fs::path path = dataDir() / "big.xml";
  // The content alone fills the bound and the tags add 17 bytes, so the file is just over it.
  WriteFile(path, "<string>" + std::string(X::k_MaxXmlBytes, 'a') + "</string>");
  EXPECT_THROW(X::XMLDeserialize_AndLoadFrom<std::string>(path), SerializationError);
}

TEST_F(XmlFileTest, AnyOfTheFormsLoadsFromAFile) {
  const Bytes utf16 = *X::XMLSerialize_ToArray(Sample());
  // Copies the bytes, zeros included, unchanged into the file. The loader has to recognise UTF-16
  // from the contents, as saved files normally hold UTF-8.
  WriteFile(dataDir() / "wide.xml", std::string(utf16.begin(), utf16.end()));
  EXPECT_EQ(X::XMLDeserialize_AndLoadFrom<Profile>(dataDir() / "wide.xml"), Sample());
}

TEST_F(XmlFileTest, PersistentAndDataPathHelpersShareTheDataFolder) {
  X::XMLSerialize_AndSaveToPersistentDataPath(Sample(), "saves", "p.xml");
  EXPECT_TRUE(fs::is_regular_file(dataDir() / "saves" / "p.xml"));
  // Mind the argument order: saving takes the folder and then the file name, loading the file name
  // and then the folder. Both are strings, so a swap would still compile.
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromPersistentDataPath<Profile>("p.xml", "saves"), Sample());

  Profile other = Sample();
  // A different Level tells the two files apart, so loading each one through the other pair of
  // helpers shows that both pairs use the same folder.
  other.Level = 3;
  X::XMLSerialize_AndSaveToDataPath(other, "saves", "d.xml");
  EXPECT_TRUE(fs::is_regular_file(dataDir() / "saves" / "d.xml"));
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromDataPath<Profile>("d.xml", "saves"), other);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromPersistentDataPath<Profile>("d.xml", "saves"), other);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromDataPath<Profile>("p.xml", "saves"), Sample());

  X::XMLSerialize_AndSaveToDataPath(other, "", "top.xml");  // no folder: the data folder itself
  EXPECT_TRUE(fs::is_regular_file(dataDir() / "top.xml"));
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromDataPath<Profile>("top.xml", ""), other);

  // An empty file name makes the call do nothing, whereas an empty folder name above stands for
  // the data folder itself.
  X::XMLSerialize_AndSaveToPersistentDataPath(Sample(), "saves", "");  // no file name: nothing
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromDataPath<Profile>("", "saves"), std::nullopt);
  EXPECT_EQ(X::XMLDeserialize_AndLoadFromDataPath<Profile>("none.xml", "saves"), std::nullopt);
}

TEST_F(XmlFileTest, NamesThatAreNotPlainNamesAreRefusedBeforeAnyPathIsMade) {
  // The explicit length 7 keeps the zero byte inside the name; without it the string would end at
  // "a", which is a plain name. 256 characters is one more than the longest name accepted below.
  // The empty string is not listed because it has its own meaning.
  const std::vector<std::string> bad = {
      "..", ".", "../escape.xml", "a/b.xml", "/etc/passwd", "/", "a\\b.xml", std::string("a\0b.xml", 7),
      "line\nbreak", std::string(256, 'n'),
  };
  // Tries every bad name both as a file and as a folder, in saving and in loading, since each
  // helper has to check both arguments.
  for (const std::string& name : bad) {
    EXPECT_THROW(X::XMLSerialize_AndSaveToPersistentDataPath(Sample(), "saves", name), UnsafePathError) << name;
    EXPECT_THROW(X::XMLSerialize_AndSaveToDataPath(Sample(), name, "f.xml"), UnsafePathError) << name;
    EXPECT_THROW(X::XMLDeserialize_AndLoadFromPersistentDataPath<Profile>(name, "saves"), UnsafePathError) << name;
    EXPECT_THROW(X::XMLDeserialize_AndLoadFromDataPath<Profile>("f.xml", name), UnsafePathError) << name;
  }
  EXPECT_FALSE(fs::exists(dataDir().parent_path() / "escape.xml"));
  // The helper that takes a full path also refuses an embedded zero byte, which would otherwise
  // cut the name short at the system call.
  EXPECT_THROW(X::XMLSerialize_AndSaveTo(Sample(), fs::path(std::string("x\0.xml", 6))), UnsafePathError);

  // These look unusual but are plain names: dots inside a name, a space, a non-ASCII letter, a
  // leading dot, and the full 255 characters. Each serves as folder and file at once.
  const std::vector<std::string> good = {"a..b.xml", "my save.xml", "\xC3\xBC.xml", ".hidden", std::string(255, 'n')};
  for (const std::string& name : good) {
    X::XMLSerialize_AndSaveToPersistentDataPath(Sample(), name, name);
    EXPECT_TRUE(fs::is_regular_file(dataDir() / name / name)) << name;
    EXPECT_EQ(X::XMLDeserialize_AndLoadFromPersistentDataPath<Profile>(name, name), Sample()) << name;
  }
}

TEST_F(XmlFileTest, LinksInsideTheDataFolderCannotLeadOutOfIt) {
  TempDir outside("snug-outside");
  // The target is a valid document, so a refused load below is due to the link and not to missing
  // or broken content.
  WriteFile(outside.path() / "f.xml", *X::XMLSerialize_ToString(Sample()));
  // "out" and "linked.xml" pass the name check as plain names, so they can be caught only by
  // looking at where the path really leads. One link replaces the folder, the other the file.
  fs::create_directory_symlink(outside.path(), dataDir() / "out");
  fs::create_symlink(outside.path() / "f.xml", dataDir() / "linked.xml");

  EXPECT_THROW(X::XMLSerialize_AndSaveToPersistentDataPath(Sample(), "out", "new.xml"), UnsafePathError);
  // The refusal has to come before anything is written through the link.
  EXPECT_FALSE(fs::exists(outside.path() / "new.xml"));
  EXPECT_THROW(X::XMLDeserialize_AndLoadFromPersistentDataPath<Profile>("f.xml", "out"), UnsafePathError);
  EXPECT_THROW(X::XMLDeserialize_AndLoadFromPersistentDataPath<Profile>("linked.xml", ""), UnsafePathError);
}

}  // namespace SerializationXmlTest
