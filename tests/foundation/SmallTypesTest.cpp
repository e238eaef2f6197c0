// The kit's small self-contained types: screen metrics, publisher links, money,
// the stored boolean, text to enumeration, the exception report and the object
// dump, the logging front and the one-line helpers.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/foundation/Constants.h"
#include "src/foundation/Debug.h"
#include "src/foundation/EnumExtensions.h"
#include "src/foundation/ExceptionExtensions.h"
#include "src/foundation/Money.h"
#include "src/foundation/ObjectDumper.h"
#include "src/foundation/PreferencesBool.h"
#include "src/foundation/ScreenData.h"
#include "src/foundation/SmallExtensions.h"
#include "FoundationFixture.h"

namespace {

using namespace BrevikSDKSlim;

// Tests that need the running engine, such as its screen, preferences, application data or folder,
// use this fixture. Tests on plain values use TEST and start no engine.
class SmallTypesTest : public FoundationTest::EngineFixture {};

// ------------------------------------------------------------ ScreenData

TEST(ScreenDataTest, PhoneWithoutReportedDensityUsesTheDefault) {
  ScreenData data;
  // A density of 0 means that none was reported. It is kept as OriginalDPI, while 320 takes its
  // place in FinalDPI and in the size sums.
  data.CalculateData(false, 1080, 1920, 0.0f);
  EXPECT_EQ(data.OriginalRes, Engine::Vector2(1080, 1920));
  EXPECT_EQ(data.OriginalDPI, 0.0f);
  EXPECT_EQ(data.FinalRes, Engine::Vector2(1080, 1920));
  EXPECT_EQ(data.FinalDPI, 320.0f);
  // Pixels divided by density: 1080 / 320 = 3.375 and 1920 / 320 = 6 inches.
  EXPECT_EQ(data.ScreenSizeInch, Engine::Vector2(3.375f, 6.0f));
  // Exact comparison holds because the expected value is the same float product. The decimal
  // figures further down need a tolerance.
  EXPECT_EQ(data.ScreenSizeCm.x, 3.375f * 2.54f);
  EXPECT_EQ(data.ScreenSizeCm.y, 6.0f * 2.54f);
  EXPECT_NEAR(data.ScreenSizeCm.x, 8.5725f, 1e-5f);
  EXPECT_NEAR(data.ScreenSizeCm.y, 15.24f, 1e-5f);
  EXPECT_EQ(data.ScalingVector, Engine::Vector2(1, 1));
  EXPECT_EQ(data.Scaling, 1.0f);
}

TEST_F(SmallTypesTest, ScreenDataReadsTheEnginesScreen) {
  // The engine's screen starts as that same phone.
  ScreenData phone;
  // The flag is true here and false in the test above, and the same figures are expected either
  // way.
  phone.CalculateData(true);
  EXPECT_EQ(phone.OriginalRes, Engine::Vector2(1080, 1920));
  EXPECT_EQ(phone.FinalDPI, 320.0f);
  EXPECT_EQ(phone.ScreenSizeInch, Engine::Vector2(3.375f, 6.0f));

  // A reported density is used as is.
  Engine::Screen::SetResolution(720, 1280);
  // With a density reported the default plays no part: 720 / 480 = 1.5 inches wide and 1280 / 480,
  // about 2.67, high.
  Engine::Screen::setDpi(480.0f);
  ScreenData data;
  data.CalculateData(false);
  EXPECT_EQ(data.OriginalRes, Engine::Vector2(720, 1280));
  EXPECT_EQ(data.OriginalDPI, 480.0f);
  EXPECT_EQ(data.FinalDPI, 480.0f);
  EXPECT_EQ(data.ScreenSizeInch, Engine::Vector2(720.0f / 480.0f, 1280.0f / 480.0f));
}

// ------------------------------------------------------------ Constants

TEST_F(SmallTypesTest, PublisherLinksFollowTheCompanyName) {
  // The two flags say whether that link is expected to be non-empty. The policy link has no flag
  // because each listed company must have one.
  struct Case {
    const char* company;
    bool facebook;
    bool moreGames;
  };
  const Case cases[] = {{"Marvane", true, false},       {"Fenwise", false, true},
                        {"Dovrik Games", false, false}, {"Sorvane Games", false, false},
                        {"Kestrune", false, false},     {"Quillet Games", false, false}};
  std::vector<std::string> policies;
  for (const Case& c : cases) {
    // The company is switched while the engine runs, so the links have to be worked out on each
    // call and not remembered from the first.
    runtime().application().companyName = c.company;
    EXPECT_EQ(!Constants::facebookPage().empty(), c.facebook) << c.company;
    EXPECT_EQ(!Constants::moreGames().empty(), c.moreGames) << c.company;
    // Searching backwards from position 0 can match only at the very start, so this is a "begins
    // with" test.
    EXPECT_EQ(Constants::pp().rfind("https://", 0), 0u) << c.company;
    policies.push_back(Constants::pp());
  }
  // Starting j after i compares each pair once, 15 pairs for six companies, so no two may share a
  // policy link.
  for (std::size_t i = 0; i < policies.size(); ++i)
    for (std::size_t j = i + 1; j < policies.size(); ++j) EXPECT_NE(policies[i], policies[j]);

  // Near misses: the name must match exactly, so a lower-case letter or a trailing blank gives
  // empty links, just as an unknown or empty name does.
  for (const char* other : {"marvane", "Marvane ", "Someone Else", ""}) {
    runtime().application().companyName = other;
    EXPECT_EQ(Constants::facebookPage(), "") << other;
    EXPECT_EQ(Constants::pp(), "") << other;
    EXPECT_EQ(Constants::moreGames(), "") << other;
  }
}

// The texts are compared exactly as spelled, so changing the spelling of a key makes this test
// fail.
TEST(ConstantsTest, KeysAreStoredLetterForLetter) {
  EXPECT_EQ(Constants::k_None, "None");
  EXPECT_EQ(Constants::AndriodAppId, "AndriodAppId");
  EXPECT_EQ(Constants::AndroidRewardedHigh, "AndroidRewardedHigh");
  EXPECT_EQ(Constants::andriod_Rewarded_Interstitial, "andriod_Rewarded_Interstitial");
  EXPECT_EQ(Constants::k_AndroidManifestPath, "Assets/Plugins/Android/AndroidManifest.xml");
}

// ------------------------------------------------------------ Money

TEST(MoneyTest, RoundedGoesHalfAwayFromZero) {
  // Values are written as text so that no binary fraction gets in; 2.345, for example, has no
  // exact double.
  struct Case {
    const char* value;
    int decimals;
    const char* rounded;
  };
  // A 5 in the first dropped place moves away from zero on both sides: 2.345 gives 2.35 and -2.345
  // gives -2.35. 0.4999 stays at 0, being below a half. 9.995 carries all the way up to 10 and
  // prints without trailing zeros. Asking for 9 places, more than a Decimal holds, changes
  // nothing.
  const Case cases[] = {
      {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"},   {"-0.005", 2, "-0.01"},
      {"2.5", 0, "3"},      {"-2.5", 0, "-3"},      {"0.4999", 0, "0"},     {"1.23456", 4, "1.2346"},
      {"1.005", 6, "1.005"}, {"1.005", 9, "1.005"}, {"9.995", 2, "10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberExtensions::Rounded(Decimal::Parse(c.value), c.decimals).ToString(), c.rounded)
        << c.value << " to " << c.decimals;
  // A negative number of places is refused with an exception, not treated as rounding to tens.
  EXPECT_THROW(NumberExtensions::Rounded(Decimal(1), -1), std::out_of_range);
}

TEST(MoneyTest, ConstructionRoundsButCopiesAndDirectAssignmentDoNot) {
  // The double is first brought to a Decimal's six places, giving exactly 2.345, and only then
  // rounded to two. The half is therefore a true half.
  EXPECT_EQ(Money(Decimal(2.345)).Value, Decimal::Parse("2.35"));
  EXPECT_EQ(Money(Decimal(-2.345)).Value, Decimal::Parse("-2.35"));
  // The implicit conversion rounds as well: 0.125 becomes 0.13.
  Money implicitly = Decimal::Parse("0.125");
  EXPECT_EQ(implicitly.Value.ToString(), "0.13");

  Money assigned;
  // Writing to Value goes past the constructor, so a third decimal can be stored. Code that sets
  // Value directly has to round for itself.
  assigned.Value = Decimal::Parse("1.005");
  // Rounding in the copy would give 1.01 here. Copying keeps the value, and so does the conversion
  // back to Decimal below.
  const Money copy(assigned);
  EXPECT_EQ(copy.Value.ToString(), "1.005");
  const Decimal back = copy;
  EXPECT_EQ(back, Decimal::Parse("1.005"));
}

TEST(MoneyTest, DecimalTextArithmeticAndRange) {
  // The whole part is 0 and cannot carry the sign, so the minus has to be tracked separately from
  // it.
  EXPECT_EQ(Decimal::Parse("-0.5").ToString(), "-0.5");
  EXPECT_EQ(Decimal::Parse("+12").ToString(), "12");
  EXPECT_EQ(Decimal::Parse("0.0000005").ToString(), "0.000001");  // beyond six places: half away
  // Sums are made in whole millionths: 100000 + 200000 = 300000, which prints as 0.3 with none of
  // the error that doubles show.
  EXPECT_EQ((Decimal::Parse("0.1") + Decimal::Parse("0.2")).ToString(), "0.3");
  EXPECT_EQ((Decimal(1) - Decimal::Parse("1.25")).ToString(), "-0.25");
  // One unit is a millionth. The smallest 64-bit value has no positive counterpart, so printing
  // must not simply negate it.
  EXPECT_EQ(Decimal::FromUnits(INT64_MIN).ToString(), "-9223372036854.775808");
  EXPECT_LT(Decimal::Parse("-1"), Decimal(0));

  // At least one digit and at most one point are required; trailing letters and exponents are
  // refused instead of being cut off.
  for (const char* bad : {"", "-", ".", "1.2.3", "12a", "1e5"})
    EXPECT_THROW((void)Decimal::Parse(bad), std::invalid_argument) << bad;
  // The largest value is 9223372036854.775807, so this is the first whole number out of range. The
  // next line overflows too, as 1e13 would need 1e19 units.
  EXPECT_THROW((void)Decimal::Parse("9223372036855"), std::overflow_error);
  EXPECT_THROW((void)Decimal(1e13), std::overflow_error);
  // A single unit above the maximum must throw and not wrap round to a negative amount.
  EXPECT_THROW((void)(Decimal::FromUnits(INT64_MAX) + Decimal::FromUnits(1)), std::overflow_error);
}

// ------------------------------------------------------------ PreferencesBool

TEST_F(SmallTypesTest, StoredBooleansReadOnlyOneAsTrue) {
  struct Case {
    int stored;
    bool read;
  };
  // The default passed is true, so each false must come from the stored number and not from the
  // fallback.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    Engine::PlayerPrefs::SetInt("Flag", c.stored);
    EXPECT_EQ(PreferencesBool::GetBool("Flag", true), c.read) << c.stored;
  }
  // With no stored value the default comes back unchanged, which is why both defaults are tried.
  EXPECT_TRUE(PreferencesBool::GetBool("Missing", true));
  EXPECT_FALSE(PreferencesBool::GetBool("Missing", false));

  PreferencesBool::SetBool("Sound", true);
  // The fallback of -5 is neither 0 nor 1, so a missing write would show up.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Sound", -5), 1);
  PreferencesBool::SetBool("Sound", false);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("Sound", -5), 0);
  EXPECT_FALSE(PreferencesBool::GetBool("Sound", true));
}

// ------------------------------------------------------------ ToEnum

enum class eFruit { None = 0, Cherry = 1, Pear = 2, Plum = 4 };
// Has no EnumNames table, so only numeric text can be turned into a member.
enum class eNoNames { Zero, One };

}  // namespace

// A specialization cannot be written inside the unnamed namespace, which is why that is closed
// above and reopened below. It must also come before the first ToEnum<eFruit>, since that use
// would otherwise pick the general template.
template <>
struct BrevikSDKSlim::EnumNames<eFruit> {
  // The size must equal the number of rows. A larger one would compile and add rows with an empty
  // name and the value None.
  static constexpr std::array<std::pair<std::string_view, eFruit>, 4> k_Values{
      {{"None", eFruit::None}, {"Cherry", eFruit::Cherry}, {"Pear", eFruit::Pear}, {"Plum", eFruit::Plum}}};
};

namespace {

TEST(ToEnumTest, ParsesNamesListsAndNumbersAndFallsBackToZero) {
  struct Case {
    const char* text;
    bool ignoreCase;
    // Held as int because some results, such as 5 and 7, name no member.
    int expected;
  };
  const Case cases[] = {
      {"", false, 0},
      {"Pear", false, 2},
      {"pear", false, 0},  // other letter case without ignoreCase
      {"pear", true, 2},
      {"PLUM", true, 4},
      {" Plum ", false, 4},  // blanks around a name
      {"Cherry, Plum", false, 5},  // a list is OR-ed
      {"cherry,PEAR", true, 3},
      {"Cherry, Kiwi", false, 0},  // one unknown name spoils the list
      {"Kiwi", true, 0},
      {"4", false, 4},
      {"7", false, 7},  // a number need not name a member
      {"-3", false, -3},
      {"12x", false, 0},
      {",", false, 0},
  };
  // Lists combine bits: "Cherry, Plum" is 1 | 4 = 5 and "cherry,PEAR" is 1 | 2 = 3. A failed parse
  // also gives 0, so the result alone cannot tell it from "None".
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(EnumExtensions::ToEnum<eFruit>(c.text, c.ignoreCase)), c.expected)
        << '"' << c.text << "\" ignoreCase=" << c.ignoreCase;

  EXPECT_EQ(EnumExtensions::ToEnum<eFruit>("Plum"), eFruit::Plum);
  EXPECT_EQ(EnumExtensions::ToEnum<eNoNames>("1"), eNoNames::One);  // numbers work without names
  // Without a table the name "One" is unknown and falls back to value 0, which is Zero here.
  EXPECT_EQ(EnumExtensions::ToEnum<eNoNames>("One"), eNoNames::Zero);
  EXPECT_EQ(EnumExtensions::ToEnum<int>("5"), 0);  // not an enumeration
}

// ------------------------------------------------------------ exception report

const DeviceInfo k_Device{"Linux 6.1", "x86_64", "Desktop", "builder", "n/a", 2048};

TEST(ToLogStringTest, WithoutInnerOrExtrasWritesLocationMessageAndDevice) {
  const std::runtime_error error("disk full");
  // The device data is passed in as fixed values, so the expected text does not depend on the
  // machine running the test.
  const std::string text = ExceptionExtensions::ToLogString(error, {"BrevikSDKSlim", "SaveSystem", "Write"}, nullptr,
                                                            std::nullopt, k_Device);
  // The layout is compared byte by byte, including the \r\n line ends and the blank before some of
  // them. Source and Stack Trace keep their headings though empty, as a standard exception carries
  // only a message.
  const std::string expected =
      "Exception Location:\r\n"
      "   Namespace: BrevikSDKSlim\r\n"
      "   Class Name: SaveSystem\r\n"
      "   Method Name: Write\r\n"
      "Exception Information:\r\n"
      "   Message: disk full\r\n"
      "   Source: \r\n\r\n"
      "Stack Trace: \r\n \r\n\r\n"
      "Device Info:\r\n"
      "   Device OS: Linux 6.1 \r\n"
      "   Device Model: x86_64 \r\n"
      "   Device Type: Desktop \r\n"
      "   Device Name: builder \r\n"
      "   Device ID: n/a \r\n"
      "   Device Memory: 2048 \r\n";
  EXPECT_EQ(text, expected);
}

TEST(ToLogStringTest, InnerExceptionAndAdditionalInfoAddTheirSections) {
  const auto inner = std::make_exception_ptr(std::logic_error("bad index"));
  const std::runtime_error error("load failed");
  const std::string text =
      ExceptionExtensions::ToLogString(error, {"Game", "Loader", "Load"}, inner, std::string("level 3"), k_Device);
  // Covers only the stretch between the stack trace and the device data, which fixes the order:
  // inner exception first, then the additional text.
  const std::string middle =
      "Stack Trace: \r\n \r\n\r\n"
      "   \r\nInner Exception Info:\r\n"
      "      Message: bad index\r\n"
      "      Source: \r\n"
      "      Stack Trace: \r\n"
      "Additional Object Info\r\n"
      "   level 3\r\n\r\n"
      "Device Info:\r\n";
  EXPECT_NE(text.find(middle), std::string::npos) << text;
}

TEST(ToLogStringTest, NestedExceptionCountsAsInner) {
  try {
    try {
      throw std::out_of_range("slot 9");
    } catch (...) {
      // Called inside the handler, so the out_of_range being handled is stored within the new
      // exception.
      std::throw_with_nested(std::runtime_error("inventory"));
    }
  } catch (const std::exception& e) {
    // The inner argument is null, so "slot 9" can only come from the exception nested in e.
    const std::string text = ExceptionExtensions::ToLogString(e, {"", "Inventory", "Take"}, nullptr, std::nullopt,
                                                              k_Device);
    EXPECT_NE(text.find("Inner Exception Info:\r\n      Message: slot 9\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Additional Object Info"), std::string::npos);
  }
}

TEST_F(SmallTypesTest, CurrentDeviceTypeFollowsThePlatform) {
  // The platform is changed between two Current() calls, so the type must be read afresh each
  // time.
  runtime().application().platform = Engine::RuntimePlatform::Android;
  EXPECT_EQ(DeviceInfo::Current().deviceType, "Handheld");
  runtime().application().platform = Engine::RuntimePlatform::LinuxPlayer;
  const DeviceInfo device = DeviceInfo::Current();
  EXPECT_EQ(device.deviceType, "Desktop");
  // These values belong to the machine running the test, so only their presence is checked.
  EXPECT_FALSE(device.operatingSystem.empty());
  EXPECT_GT(device.systemMemoryMegabytes, 0);
}

// ------------------------------------------------------------ object dump

struct Inner final : IDumpable {
  void DumpMembers(std::vector<DumpMember>& out) const override {
    // Members are printed in the order they are added here.
    out.push_back({"Id", ToDumpValue(7)});
    out.push_back({"Tag", ToDumpValue("x")});
  }
};

struct Outer final : IDumpable {
  Inner inner;
  void DumpMembers(std::vector<DumpMember>& out) const override {
    out.push_back({"Name", ToDumpValue(std::string("box"))});
    out.push_back({"Count", ToDumpValue(3)});
    out.push_back({"Items", ToDumpValue(std::vector<int>{1, 2})});
    // Passed as a pointer to another dumpable object, which puts "{ }" on the member line and the
    // contents on an indented line of their own.
    out.push_back({"Child", ToDumpValue(&inner)});
    // The cast gives the null a type, so it takes the same path as Child but prints "null" and
    // adds no nested line.
    out.push_back({"Missing", ToDumpValue(static_cast<const Inner*>(nullptr))});
    out.push_back({"Ok", ToDumpValue(true)});
  }
};

TEST(ObjectDumperTest, SimpleValuesAndSequences) {
  struct Case {
    std::string dump;
    const char* expected;
  };
  // Elements of a sequence get a line each, while a sequence inside a sequence is shortened to
  // "...". Booleans are written with a capital letter.
  const Case cases[] = {
      {ObjectDumper::GetObjectValue(nullptr), "null\r\n"},
      {ObjectDumper::GetObjectValue(std::string("text")), "text\r\n"},
      {ObjectDumper::GetObjectValue(12), "12\r\n"},
      {ObjectDumper::GetObjectValue(2.5f), "2.5\r\n"},
      {ObjectDumper::GetObjectValue(false), "False\r\n"},
      {ObjectDumper::GetObjectValue(std::vector<int>{4, 5}), "4\r\n5\r\n"},
      {ObjectDumper::GetObjectValue(std::vector<std::vector<int>>{{1}, {2, 3}}), "...\r\n...\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.dump, c.expected);
}

TEST(ObjectDumperTest, ObjectsWriteOneMemberLineThenTheirObjectMembersIndented) {
  const Outer outer;
  // Pairs are separated by two blanks, then padded to the next multiple of
  // eight columns; the nested line counts its indent and prefix.
  const auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  // "Name=box" has 8 characters; two blanks make 10, and the next multiple of eight is 16, hence 8
  // blanks. "Missing=null" has 12, makes 14 and needs 4. The nested "  Child: Id=7" has 13, makes
  // 15 and needs 3. The last pair on a line gets no padding.
  const std::string expected = "Name=box" + blanks(8) + "Count=3" + blanks(9) + "Items=..." + blanks(7) +
                               "Child={ }" + blanks(7) + "Missing=null" + blanks(4) + "Ok=True\r\n" +
                               "  Child: Id=7" + blanks(3) + "Tag=x\r\n";
  EXPECT_EQ(ObjectDumper::GetObjectValue(outer), expected);
}

// ------------------------------------------------------------ Debug

TEST_F(SmallTypesTest, DebugLogsNothingAndExposesTheEngineFlags) {
  std::vector<std::string> written;
  // The sink collects whatever reaches the default logger, so an empty list at the end means that
  // none of the calls below wrote to it.
  Engine::Logger::Default().SetSink([&](Engine::LogType, std::string_view m) { written.emplace_back(m); });
  Debug::Log("hello");
  Debug::LogWarning("careful", 3);
  Debug::LogError("broken");
  Debug::LogException(std::runtime_error("x"));
  Debug::LogFormat("{0}", 1);
  // The condition is false, so this is the case in which an assertion would have something to
  // report.
  Debug::Assert(false, "never");
  Debug::DrawLine(Engine::Vector3(0, 0, 0), Engine::Vector3(1, 1, 1));
  Debug::Break();
  // The sink refers to the local vector, so it has to be replaced before this function returns; a
  // later log call would otherwise write into a dead object.
  Engine::Logger::Default().SetSink({});
  EXPECT_TRUE(written.empty());

  // Compares addresses: it must be the engine's own logger and not a copy.
  EXPECT_EQ(&Debug::engineLogger(), &Engine::Logger::Default());
  runtime().application().isDebugBuild = true;
  EXPECT_TRUE(Debug::isDebugBuild());
  runtime().application().isDebugBuild = false;
  EXPECT_FALSE(Debug::isDebugBuild());
}

// ------------------------------------------------------------ one-line helpers

TEST_F(SmallTypesTest, CreateDirectoryIfNotExistsMakesTheFolderPartOfAPath) {
  const std::filesystem::path base = folder() / "files";
  // Two levels, files and saves, are needed here, so the call has to create the whole chain of
  // folders.
  FileExtensions::CreateDirectoryIfNotExists((base / "saves" / "slot1.xml").string());
  EXPECT_TRUE(std::filesystem::is_directory(base / "saves"));
  // The last part of the path counts as a file name and is not created, neither as a file nor as a
  // folder.
  EXPECT_FALSE(std::filesystem::exists(base / "saves" / "slot1.xml"));

  // A folder path without a trailing separator gets only its parent.
  FileExtensions::CreateDirectoryIfNotExists((base / "cache" / "videos").string());
  EXPECT_TRUE(std::filesystem::is_directory(base / "cache"));
  EXPECT_FALSE(std::filesystem::exists(base / "cache" / "videos"));
  // With the separator at the end nothing is left for a file name, so logs itself is created.
  FileExtensions::CreateDirectoryIfNotExists((base / "logs").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(base / "logs"));

  // Nothing to do: empty text, a bare file name, an existing folder.
  FileExtensions::CreateDirectoryIfNotExists("");
  // There is no folder part to create, and the name would be relative to the working directory,
  // where the next line looks for it.
  FileExtensions::CreateDirectoryIfNotExists("loose.txt");
  EXPECT_FALSE(std::filesystem::exists("loose.txt"));
  EXPECT_NO_THROW(FileExtensions::CreateDirectoryIfNotExists((base / "saves" / "other.xml").string()));
}

TEST(SmallHelpersTest, ObjectValueListAndStringChecks) {
  FoundationTest::DerivedMarker derived;
  // Held through a base pointer, so the checks below must go by the object's real type and not by
  // the type of the variable.
  Engine::Component* asComponent = &derived;
  EXPECT_EQ(ObjectExtensions::As<FoundationTest::Marker>(asComponent), &derived);
  // A failed conversion gives null and does not throw.
  EXPECT_EQ(ObjectExtensions::As<FoundationTest::OtherMarker>(asComponent), nullptr);
  EXPECT_TRUE(ObjectExtensions::IsA<FoundationTest::Marker>(asComponent));
  EXPECT_TRUE(ObjectExtensions::IsNotA<FoundationTest::OtherMarker>(asComponent));
  // Null is an instance of nothing, so IsA answers false without looking at an object.
  EXPECT_FALSE(ObjectExtensions::IsA<FoundationTest::Marker>(static_cast<Engine::Component*>(nullptr)));
  EXPECT_TRUE(ObjectExtensions::HasValue(asComponent));
  EXPECT_FALSE(ObjectExtensions::HasValue(static_cast<Engine::Component*>(nullptr)));
  const std::any boxed = 1;
  EXPECT_TRUE(ObjectExtensions::IsA<int>(boxed));
  // An any matches only the exact type stored in it; the int 1 is not taken as a long.
  EXPECT_FALSE(ObjectExtensions::IsA<long>(boxed));

  // For a value type, null means equal to its default: 0 and an empty string count, 0.5 does not.
  EXPECT_TRUE(GenericExtensions::IsTNull(0));
  EXPECT_TRUE(GenericExtensions::IsTNull(static_cast<int*>(nullptr)));
  EXPECT_TRUE(GenericExtensions::IsTNull(std::string()));
  EXPECT_FALSE(GenericExtensions::IsTNull(0.5f));

  std::vector<int> empty;
  const std::vector<int> full{1};
  // The cast gives the null pointer its list type. The calls below pass the same kind of list by
  // pointer and by reference, and both forms must agree.
  EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
  EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
  EXPECT_FALSE(ListExtensions::IsNullOrEmpty(full));

  // A null C string counts as empty, so it must be checked before anything reads its characters.
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(""));
  EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::string()));
  EXPECT_FALSE(StringExtensions::IsNullOrEmpty(std::string("a")));
}

}  // namespace
