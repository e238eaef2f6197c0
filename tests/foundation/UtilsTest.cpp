/*
 * Checks the Utils helpers for store links, lookup of types and static values by name, null
 * clean-up in containers, enums and quitting. Tests that need a runtime use UtilsTest, which reads
 * opened links from the runtime's application and records the events Utils sends; the others run
 * without an engine. The store link event and the table of registered members are static state in
 * Utils, so the fixtures undo in TearDown what was added to them. The enum helper needs a table of
 * names, which is specialised between two halves of the unnamed namespace.
 */
#include "src/foundation/Utils.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"
#include "FoundationFixture.h"

namespace {

using BrevikSDKSlim::Utils;
using FoundationTest::Marker;

// The listener captures this and the event is static, so it has to be removed before the fixture
// goes away, or a later store link would call into a dead object. It is kept as a member because
// the removal needs the same delegate that was added.
class UtilsTest : public FoundationTest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    m_Listener = Engine::Delegate<const std::string&, const std::string&>(
        [this](const std::string& category, const std::string& action) { m_Events.emplace_back(category, action); });
    Utils::OnStoreLinkOpened += m_Listener;
  }
  void TearDown() override {
    Utils::OnStoreLinkOpened -= m_Listener;
    EngineFixture::TearDown();
  }

  // The record grows over a test, so after a second opening the tests look at its last entry.
  const std::vector<std::string>& openedUrls() { return runtime().application().openedUrls; }

  std::vector<std::pair<std::string, std::string>> m_Events;

 private:
  Engine::Delegate<const std::string&, const std::string&> m_Listener;
};

// ------------------------------------------------------------ store links

TEST_F(UtilsTest, OpenUrlStoreWithAnEmptyIdOpensNothingAndSendsNothing) {
  // The second argument is filled in, so the empty first one alone decides that nothing happens.
  Utils::OpenUrlStore("", "123456");
  Utils::OpenCrossPromoUrlStore("", "123456");
  EXPECT_TRUE(openedUrls().empty());
  EXPECT_TRUE(m_Events.empty());
}

TEST_F(UtilsTest, OpenUrlStoreOpensTheStorePageThenReportsOneEvent) {
  Utils::OpenUrlStore("com.fenwise.blocks", "");
  EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.fenwise.blocks"});
  ASSERT_EQ(m_Events.size(), 1u);
  EXPECT_EQ(m_Events[0], std::make_pair(std::string("OpenStoreURL"), std::string("com.fenwise.blocks")));

  // The second id, empty above and "99" here, does not appear in the link. The event's first part
  // tells the two functions apart, and its second part is the id and not the link.
  Utils::OpenCrossPromoUrlStore("com.kestrune.pipes", "99");
  EXPECT_EQ(openedUrls().back(), "market://details?id=com.kestrune.pipes");
  ASSERT_EQ(m_Events.size(), 2u);
  EXPECT_EQ(m_Events[1], std::make_pair(std::string("OpenCrossPromoUrlStore"), std::string("com.kestrune.pipes")));
}

TEST_F(UtilsTest, GetUrlStoreBuildsTheLinkOnly) {
  EXPECT_EQ(Utils::GetUrlStore("com.a.b", "1"), "market://details?id=com.a.b");
  EXPECT_EQ(Utils::GetUrlStore("", "1"), "");
  EXPECT_TRUE(openedUrls().empty());
  EXPECT_TRUE(m_Events.empty());
}

// ------------------------------------------------------------ types by name

TEST(UtilsTypes, TypeLookupTakesTheFirstRegisteredNameOfTheList) {
  Engine::Registry::Get().Component<Marker>("FoundationTest.Marker");
  // The unregistered name stands first, so the lookup has to go on past a miss.
  const std::vector<std::string> names{"FoundationTest.NotRegistered", "FoundationTest.Marker"};
  const Engine::TypeInfo* found = Utils::GetTypeByString(names);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "FoundationTest.Marker");
  EXPECT_TRUE(Utils::TypeExists(names));

  EXPECT_EQ(Utils::GetTypeByString({}), nullptr);
  const std::vector<std::string> unknown{"FoundationTest.NotRegistered"};
  EXPECT_EQ(Utils::GetTypeByString(unknown), nullptr);
  EXPECT_FALSE(Utils::TypeExists(unknown));
  // Compares pointers: both lookups return the same registry entry, not equal copies.
  EXPECT_EQ(Utils::GetTypeByName("FoundationTest.Marker"), found);
  EXPECT_EQ(Utils::GetTypeByName("Marker"), nullptr);  // full names only
}

// ------------------------------------------------------------ static values

class UtilsFieldValue : public ::testing::Test {
 protected:
  // Registered members would stay for later tests. A test that registers under another type name
  // has to add it to this list.
  void TearDown() override {
    for (const char* type : {"Build.Info", "Build.Service"}) Utils::UnregisterMembers(type);
  }
};

TEST_F(UtilsFieldValue, PropertiesComeBeforeFieldsAndFieldsBeforeMethods) {
  // Registered field first: the order of lookup, not of registration, decides.
  Utils::RegisterStaticMember("Build.Info", "Version", [] { return std::any(std::string("field")); });
  // The same name may be registered once per kind; the property hides the field and does not
  // replace it.
  Utils::RegisterStaticMember("Build.Info", "Version", [] { return std::any(std::string("property")); },
                              Utils::eStaticMemberKind::Property);
  Utils::RegisterStaticMember("Build.Info", "Code", [] { return std::any(42); });
  // Instance methods are called with the value of this static member. Describe gets "the instance"
  // and so returns "described the instance".
  Utils::RegisterStaticMember("Build.Info", "afInstance", [] { return std::any(std::string("the instance")); });
  // Shares its name with the field that holds 42; a result of -1 would mean that methods are
  // looked up before fields.
  Utils::RegisterInstanceMethod("Build.Info", "Code", [](const std::any&) { return std::any(-1); });
  Utils::RegisterInstanceMethod("Build.Info", "Describe", [](const std::any& instance) {
    return std::any("described " + std::any_cast<std::string>(instance));
  });

  EXPECT_EQ(std::any_cast<std::string>(Utils::GetFieldValue("Build.Info", "Version")), "property");
  EXPECT_EQ(std::any_cast<int>(Utils::GetFieldValue("Build.Info", "Code")), 42);
  EXPECT_EQ(std::any_cast<std::string>(Utils::GetFieldValue("Build.Info", "Describe")), "described the instance");

  // An unknown member or type gives an empty value, not an exception.
  EXPECT_FALSE(Utils::GetFieldValue("Build.Info", "Missing").has_value());
  EXPECT_FALSE(Utils::GetFieldValue("Build.Info", "version").has_value());  // exact names
  EXPECT_FALSE(Utils::GetFieldValue("Build.Nothing", "Version").has_value());
}

TEST_F(UtilsFieldValue, FailuresInsideMembersReachTheCaller) {
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  Utils::RegisterStaticMember("Build.Service", "Broken",
                              []() -> std::any { throw std::runtime_error("not initialised"); });
  // Build.Service has no afInstance, unlike Build.Info. Run is found but cannot be called, which
  // is an error and not the empty value of an unknown name.
  Utils::RegisterInstanceMethod("Build.Service", "Run", [](const std::any&) { return std::any(1); });
  EXPECT_THROW(Utils::GetFieldValue("Build.Service", "Broken"), std::runtime_error);
  // An instance method with no instance holder cannot be called.
  EXPECT_THROW(Utils::GetFieldValue("Build.Service", "Run"), std::logic_error);
}

// ------------------------------------------------------------ clean-ups and small functions

TEST_F(UtilsTest, ClearNullInListRemovesEveryNull) {
  int a = 1;
  int b = 2;
  // Nulls at both ends and two in a row catch a loop that skips an element after erasing one. The
  // order of the rest is kept.
  std::vector<int*> list{nullptr, &a, nullptr, nullptr, &b, nullptr};
  Utils::ClearNullInList(list);
  EXPECT_EQ(list, (std::vector<int*>{&a, &b}));
}

TEST_F(UtilsTest, ClearNullInDicRemovesNullAndDestroyedValues) {
  Engine::GameObject* kept = Make("Kept");
  Engine::GameObject* doomed = Make("Doomed");
  std::map<int, Engine::Ref<Engine::GameObject>> dic{{1, kept}, {2, doomed}, {3, nullptr}};
  // Destroyed only after the map was filled: entry 2 held a live object then and now tests as
  // null, just like entry 3, which was null from the start.
  runtime().DestroyImmediate(doomed);

  Utils::ClearNullInDic(dic);
  ASSERT_EQ(dic.size(), 1u);
  EXPECT_EQ(dic.at(1).get(), kept);

  std::unordered_map<std::string, std::shared_ptr<int>> byName{{"a", nullptr}, {"b", std::make_shared<int>(3)}};
  Utils::ClearNullInDic(byName);
  EXPECT_EQ(byName.count("a"), 0u);
  EXPECT_EQ(byName.count("b"), 1u);
  // A null map pointer is accepted and does nothing. The cast is there because a bare nullptr
  // carries no map type.
  Utils::ClearNullInDic(static_cast<std::map<int, int*>*>(nullptr));
}

TEST(UtilsSmall, InitAndClearDicCreatesOrEmpties) {
  std::unique_ptr<std::map<int, std::string>> dic;
  Utils::InitAndClearDic(dic);
  ASSERT_NE(dic, nullptr);
  EXPECT_TRUE(dic->empty());

  (*dic)[4] = "four";
  // An existing map is emptied in place, so pointers to the map itself stay valid.
  auto* same = dic.get();
  Utils::InitAndClearDic(dic);
  EXPECT_EQ(dic.get(), same);
  EXPECT_TRUE(dic->empty());
}

enum class eDirection { Up, Down, Left, Right };

}  // namespace

// A specialisation cannot be written inside the unnamed namespace, which is therefore closed
// before it and opened again after. It has to come before the first use of the enum's names.
template <>
struct BrevikSDKSlim::EnumNames<eDirection> {
  // The compiler does not notice an enumerator without a row, so the array's size and rows have to
  // be kept in step with eDirection by hand.
  static constexpr std::array<std::pair<std::string_view, eDirection>, 4> k_Values{
      {{"Up", eDirection::Up}, {"Down", eDirection::Down}, {"Left", eDirection::Left}, {"Right", eDirection::Right}}};
};

namespace {

TEST(UtilsSmall, EnumLengthAndToggle) {
  EXPECT_EQ(Utils::GetEnumLength<eDirection>(), 4);
  bool flag = false;
  Utils::ToggleBool(flag);
  EXPECT_TRUE(flag);
  Utils::ToggleBool(flag);
  EXPECT_FALSE(flag);
  EXPECT_EQ(Utils::GetFuncName("LevelStarted"), "LevelStarted");
}

TEST_F(UtilsTest, QuitApplicationAsksTheRuntimeToQuit) {
  // Checked beforehand, so that the request seen below can only come from the call.
  EXPECT_FALSE(runtime().quitRequested());
  Utils::QuitApplication();
  EXPECT_TRUE(runtime().quitRequested());
}

}  // namespace
