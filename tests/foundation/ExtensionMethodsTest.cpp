#include "src/foundation/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Registry.h"
#include "FoundationFixture.h"

namespace {

using BrevikSDKSlim::DuplicateKeyError;
using BrevikSDKSlim::ExtensionMethods;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using FoundationTest::DerivedMarker;
using FoundationTest::Marker;
using FoundationTest::OtherMarker;

class ExtensionMethodsTest : public FoundationTest::EngineFixture {};

// World placement goes through matrix inverses, so compare with a tolerance.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ------------------------------------------------------------ deep child search

TEST_F(ExtensionMethodsTest, FindDeepChildTriesDirectChildrenBeforeDescending) {
  GameObject* a = Make("A");
  GameObject* first = Make("First", a);
  GameObject* deep = Make("X", first);
  GameObject* direct = Make("X", a);  // last direct child

  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "X"), T(direct));
  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(first), "X"), T(deep));
}

TEST_F(ExtensionMethodsTest, FindDeepChildSearchesOneChildSubtreeAfterTheOther) {
  // The first child's subtree wins even when its match is deeper than the one
  // under the second child.
  GameObject* a = Make("A");
  GameObject* c1 = Make("C1", a);
  GameObject* g1 = Make("G1", c1);
  GameObject* underFirst = Make("X", g1);
  GameObject* c2 = Make("C2", a);
  Make("X", c2);

  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "X"), T(underFirst));
}

TEST_F(ExtensionMethodsTest, FindDeepChildPicksFirstChildsGrandchildAndSeesInactiveObjects) {
  GameObject* a = Make("A");
  GameObject* c1 = Make("C1", a);
  GameObject* c2 = Make("C2", a);
  GameObject* x1 = Make("X", c1);
  Make("X", c2);
  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "X"), T(x1));

  c1->SetActive(false);
  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "X"), T(x1));
  x1->SetActive(false);
  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "X"), T(x1));
}

TEST_F(ExtensionMethodsTest, FindDeepChildAbsentCasesAndTypedResults) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  GameObject* c = Make("C", b);
  Marker* marker = c->AddComponent<Marker>();

  EXPECT_EQ(ExtensionMethods::FindDeepChild(nullptr, "C"), nullptr);
  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "Nope"), nullptr);
  EXPECT_EQ(ExtensionMethods::FindDeepChild(T(a), "B/C"), T(c));  // the engine's path lookup

  EXPECT_EQ(ExtensionMethods::FindDeepChild<GameObject>(T(a), "C"), c);
  EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(T(a), "C"), marker);
  EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(T(a), "B"), nullptr);  // found, but no Marker
  EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(T(a), "Nope"), nullptr);
}

// ------------------------------------------------------------ FindObject / tags / Search

TEST_F(ExtensionMethodsTest, FindObjectKeepsTheLastMatchInSubtreeOrder) {
  GameObject* root = Make("Root");
  GameObject* early = Make("X", root);
  GameObject* later = Make("X", Make("Holder", root));
  Marker* earlyMarker = early->AddComponent<Marker>();

  // The later match has no Marker: null, although the earlier one has one.
  EXPECT_EQ(ExtensionMethods::FindObject<Marker>(root, "X", true, false), nullptr);
  EXPECT_EQ(ExtensionMethods::FindObject<GameObject>(root, "X", true, false), later);

  Marker* laterMarker = later->AddComponent<Marker>();
  EXPECT_EQ(ExtensionMethods::FindObject<Marker>(root, "X", true, false), laterMarker);

  later->SetActive(false);
  EXPECT_EQ(ExtensionMethods::FindObject<Marker>(root, "X", false, false), earlyMarker);
  EXPECT_EQ(ExtensionMethods::FindObject<Marker>(root, "x", true, false), nullptr);  // case matters
  EXPECT_EQ(ExtensionMethods::FindObject<Marker>(nullptr, "X", true, true), nullptr);
}

TEST_F(ExtensionMethodsTest, FindObjectGlobalStartsAtTheRoot) {
  GameObject* root = Make("Root");
  GameObject* branch = Make("Branch", root);
  GameObject* sibling = Make("Sibling", root);
  Make("Target", sibling);

  EXPECT_EQ(ExtensionMethods::FindObject<GameObject>(branch, "Target", false, false), nullptr);
  ASSERT_NE(ExtensionMethods::FindObject<GameObject>(branch, "Target", false, true), nullptr);
  EXPECT_EQ(ExtensionMethods::FindObject<GameObject>(branch, "Root", false, true), root);  // the start itself
}

TEST_F(ExtensionMethodsTest, FindObjectTagGlobalIncludesInactiveWhateverTheFlag) {
  GameObject* root = Make("Root");
  GameObject* other = Make("OtherRoot");
  GameObject* tagged = Make("Tagged", other);
  tagged->setTag("Player");
  Marker* marker = tagged->AddComponent<Marker>();
  tagged->SetActive(false);

  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(root, "Player", false, true), marker);
  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(other, "Player", false, false), nullptr);
  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(other, "Player", true, false), marker);
}

TEST_F(ExtensionMethodsTest, FindObjectTagReturnsTheFirstTaggedObjectsComponentEvenIfNull) {
  GameObject* root = Make("Root");
  GameObject* first = Make("First", root);
  GameObject* second = Make("Second", root);
  first->setTag("Enemy");
  second->setTag("Enemy");
  second->AddComponent<Marker>();
  EXPECT_EQ(ExtensionMethods::FindObjectTag<Marker>(root, "Enemy", true, false), nullptr);
}

TEST_F(ExtensionMethodsTest, SearchIncludesTheStartAndGoesInSubtreeOrder) {
  GameObject* a = Make("A");
  GameObject* c1 = Make("C1", a);
  GameObject* deep = Make("X", c1);
  Make("X", a);
  EXPECT_EQ(ExtensionMethods::Search(T(a), "A"), T(a));
  EXPECT_EQ(ExtensionMethods::Search(T(a), "X"), T(deep));  // pre-order, unlike FindDeepChild
  EXPECT_EQ(ExtensionMethods::Search(T(a), "None"), nullptr);
}

TEST_F(ExtensionMethodsTest, FindParentThatHasChild) {
  GameObject* top = Make("Top");
  GameObject* mid = Make("Mid", top);
  GameObject* low = Make("Low", mid);
  Make("Wanted", Make("Side", top));

  // Depth 1 examines only the start and returns it, found or not.
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(T(low), "Wanted", 1), T(low));
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(T(low), "Wanted", 0), T(low));
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(T(low), "Wanted", 2), T(mid));  // last examined
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(T(low), "Wanted", 3), T(top));  // found there
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(T(low), "Missing", 50), T(top));  // stops at the root
  EXPECT_EQ(ExtensionMethods::FindParentThatHasChild(nullptr, "Wanted", 3), nullptr);
}

// ------------------------------------------------------------ tags and component lists

TEST_F(ExtensionMethodsTest, TagLookupsFollowActiveStateAndKeepNullEntries) {
  GameObject* root = Make("Root");
  GameObject* hidden = Make("Hidden", root);
  hidden->setTag("Coin");
  Marker* hiddenMarker = hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  GameObject* plain = Make("Plain", root);
  plain->setTag("Coin");
  GameObject* shown = Make("Shown", root);
  shown->setTag("Coin");
  Marker* shownMarker = shown->AddComponent<Marker>();

  // The engine's tag lookup sees active objects only; the first active one has no Marker.
  EXPECT_EQ(ExtensionMethods::GetComponenetByTagSafe<Marker>(nullptr, "Coin"), nullptr);
  EXPECT_EQ(ExtensionMethods::GetComponenetsByTagSafe<Marker>(nullptr, "Coin"), std::vector<Marker*>{shownMarker});
  EXPECT_EQ(ExtensionMethods::GetComponenetsInChildrenByTagSafe<Marker>(T(root), "Coin"),
            (std::vector<Marker*>{hiddenMarker, nullptr, shownMarker}));
}

TEST_F(ExtensionMethodsTest, ComponentListsOverTheWholeSceneAndSecondInChildren) {
  GameObject* root = Make("Root");
  Marker* own = root->AddComponent<Marker>();
  GameObject* off = Make("Off", root);
  Marker* offMarker = off->AddComponent<Marker>();
  off->SetActive(false);
  GameObject* on = Make("On", root);
  Marker* onMarker = on->AddComponent<Marker>();
  Marker* elsewhere = Make("Elsewhere")->AddComponent<DerivedMarker>();

  EXPECT_EQ(ExtensionMethods::FindObjectsOfTypeAll<Marker>(),
            (std::vector<Marker*>{own, offMarker, onMarker, elsewhere}));
  EXPECT_EQ(ExtensionMethods::GetComponentInChildrenNoRoot<Marker>(T(root)), onMarker);  // inactive skipped
  EXPECT_EQ(ExtensionMethods::GetComponentInChildrenNoRoot<Marker>(T(on)), nullptr);
}

// ------------------------------------------------------------ callbacks

TEST_F(ExtensionMethodsTest, InvokeSafeCallsOnlyPresentTargets) {
  std::vector<std::string> calls;
  std::function<void()> none;
  std::function<void(int, const std::string&)> two = [&](int n, const std::string& s) {
    calls.push_back(std::to_string(n) + s);
  };
  ExtensionMethods::InvokeSafe(none);
  ExtensionMethods::InvokeSafe(two, 4, "b");

  Engine::Delegate<int> emptyDelegate;
  Engine::Delegate<int> delegate([&](int n) { calls.push_back("d" + std::to_string(n)); });
  ExtensionMethods::InvokeSafe(emptyDelegate, 1);
  ExtensionMethods::InvokeSafe(delegate, 2);

  Engine::Event<int> event;
  event += Engine::Delegate<int>([&](int n) { calls.push_back("e" + std::to_string(n)); });
  event += Engine::Delegate<int>([&](int n) { calls.push_back("f" + std::to_string(n)); });
  ExtensionMethods::InvokeSafe(event, 3);
  ExtensionMethods::InvokeSafe(static_cast<Engine::Event<int>*>(nullptr), 9);

  EXPECT_EQ(calls, (std::vector<std::string>{"4b", "d2", "e3", "f3"}));
}

TEST_F(ExtensionMethodsTest, ForEach2VisitsInIndexOrderAndToleratesAnEmptyCallback) {
  std::vector<int> values{3, 1, 2};
  std::vector<int> seen;
  ExtensionMethods::ForEach2(values, std::function<void(int)>([&](int v) { seen.push_back(v); }));
  EXPECT_EQ(seen, values);
  ExtensionMethods::ForEach2(values, std::function<void(int)>());  // runs, calls nothing
  EXPECT_EQ(seen, values);
}

TEST_F(ExtensionMethodsTest, RegisterOnceRunsTheCallbackOnceAndRemovesItself) {
  Engine::Event<> event;
  int fired = 0;
  int others = 0;
  event += Engine::Delegate<>([&] { ++others; });
  ExtensionMethods::RegisterOnce(event, Engine::Delegate<>([&] { ++fired; }));
  EXPECT_EQ(event.Count(), 2u);

  event.Raise();
  event.Raise();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(others, 2);
  EXPECT_EQ(event.Count(), 1u);

  // An empty callback is a valid registration: it still removes itself.
  ExtensionMethods::RegisterOnce(event, Engine::Delegate<>());
  event.Raise();
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(ExtensionMethodsTest, RegisterOnceHoldsWhenTheCallbackRaisesTheEventAgain) {
  Engine::Event<int> event;
  std::vector<int> seen;
  ExtensionMethods::RegisterOnce(event, Engine::Delegate<int>([&](int n) {
    seen.push_back(n);
    if (n == 1) event.Raise(2);
  }));
  event.Raise(1);
  event.Raise(3);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(event.Count(), 0u);
}

// ------------------------------------------------------------ Contains

TEST_F(ExtensionMethodsTest, ContainsComparesPresentElementsByValue) {
  const std::vector<int> ids{-100, -90, 1};
  EXPECT_TRUE(ExtensionMethods::Contains(ids, 1));
  EXPECT_FALSE(ExtensionMethods::Contains(ids, -80));
  EXPECT_FALSE(ExtensionMethods::Contains(static_cast<const std::vector<int>*>(nullptr), 1));
  EXPECT_TRUE(ExtensionMethods::Contains(&ids, -90));

  GameObject* go = Make("Holder");
  Marker* a = go->AddComponent<Marker>();
  Marker* b = go->AddComponent<Marker>();
  const std::vector<Marker*> withNull{nullptr, b};
  EXPECT_FALSE(ExtensionMethods::Contains(withNull, static_cast<Marker*>(nullptr)));
  EXPECT_TRUE(ExtensionMethods::Contains(withNull, b));
  EXPECT_FALSE(ExtensionMethods::Contains(withNull, a));

  const std::vector<Engine::Ref<Marker>> refs{Engine::Ref<Marker>(), Engine::Ref<Marker>(a)};
  EXPECT_TRUE(ExtensionMethods::Contains(refs, Engine::Ref<Marker>(a)));
  EXPECT_FALSE(ExtensionMethods::Contains(refs, Engine::Ref<Marker>()));
}

// ------------------------------------------------------------ collections

TEST_F(ExtensionMethodsTest, ListUpdatesFollowAbsenceExclusionAndEquality) {
  Engine::Registry::Get().Component<Marker>("FoundationTest.Marker");
  const Engine::TypeInfo* markerType = Engine::Registry::Get().Find("FoundationTest.Marker");
  ASSERT_NE(markerType, nullptr);

  GameObject* go = Make("Holder");
  Marker* marker = go->AddComponent<Marker>();
  DerivedMarker* derived = go->AddComponent<DerivedMarker>();
  OtherMarker* other = go->AddComponent<OtherMarker>();

  std::vector<Engine::Component*> list;
  ExtensionMethods::AddIfNotNull(list, nullptr);
  ExtensionMethods::AddIfNotNull(list, marker, markerType);   // excluded type
  ExtensionMethods::AddIfNotNull(list, derived, markerType);  // derived from it
  ExtensionMethods::AddIfNotNull(list, other, markerType);
  ExtensionMethods::AddIfNotNull(list, marker, nullptr);      // no exclusion
  ExtensionMethods::AddIfNotNull(list, marker);
  EXPECT_EQ(list, (std::vector<Engine::Component*>{other, marker, marker}));

  ExtensionMethods::AddIfNotExists(list, other);
  ExtensionMethods::AddIfNotExists(list, derived);
  ExtensionMethods::AddIfNotExists(list, nullptr);
  EXPECT_EQ(list, (std::vector<Engine::Component*>{other, marker, marker, derived}));

  ExtensionMethods::RemoveIfNotNull(list, marker);  // the first equal one only
  ExtensionMethods::RemoveIfNotNull(list, nullptr);
  EXPECT_EQ(list, (std::vector<Engine::Component*>{other, marker, derived}));
}

TEST_F(ExtensionMethodsTest, SortedListAddProbesForAFreeKey) {
  std::map<int, std::string> list{{0, "a"}, {1, "b"}, {2, "c"}};
  ExtensionMethods::AddIfNotNull(list, std::string("d"), nullptr, 0);
  EXPECT_EQ(list.at(3), "d");

  ExtensionMethods::AddIfNotNull(list, std::string("b"), nullptr, 50);  // already held: nothing
  EXPECT_EQ(list.size(), 4u);

  ExtensionMethods::AddIfNotNull(list, std::string("e"), nullptr, 7);  // free key used as is
  EXPECT_EQ(list.at(7), "e");

  list[10000] = "high";
  ExtensionMethods::AddIfNotNull(list, std::string("f"), nullptr, 10001);
  EXPECT_EQ(list.at(10001), "f");
}

TEST_F(ExtensionMethodsTest, SortedListAddFailsWithDuplicateKeyAndLeavesTheListUnchanged) {
  struct Case {
    std::vector<int> taken;
    int keyOrder;
    int failingKey;
  };
  const Case cases[] = {
      {{9999}, 9999, 9999},         // nothing above 9999 is probed
      {{9998, 9999}, 9998, 9999},   // probing stops at 9999
      {{10000}, 10000, 10000},      // a taken key above 9999 is kept
  };
  for (const Case& c : cases) {
    std::map<int, std::string> list;
    // Appended, not `"v" + ...`: GCC 12 at -O3 reports a false -Wrestrict for that prepend.
    for (int key : c.taken) list[key] = std::string("v").append(std::to_string(key));
    const auto before = list;
    try {
      ExtensionMethods::AddIfNotNull(list, std::string("new"), nullptr, c.keyOrder);
      ADD_FAILURE() << "no error for key order " << c.keyOrder;
    } catch (const DuplicateKeyError& e) {
      EXPECT_EQ(e.key(), c.failingKey);
      EXPECT_NE(std::string(e.what()).find(std::to_string(c.failingKey)), std::string::npos);
    }
    EXPECT_EQ(list, before) << "key order " << c.keyOrder;
  }
  // The error is an invalid_argument for callers that catch the standard type.
  std::map<int, int> ints{{9999, 1}};
  EXPECT_THROW(ExtensionMethods::AddIfNotNull(ints, 2, nullptr, 9999), std::invalid_argument);
}

TEST_F(ExtensionMethodsTest, SortedListSkipsAbsentAndExcludedValuesAndRemovesByValue) {
  Engine::Registry::Get().Component<Marker>("FoundationTest.Marker");
  const Engine::TypeInfo* markerType = Engine::Registry::Get().Find("FoundationTest.Marker");
  GameObject* go = Make("Holder");
  Marker* derived = go->AddComponent<DerivedMarker>();
  OtherMarker* other = go->AddComponent<OtherMarker>();

  std::map<int, Engine::Component*> list;
  ExtensionMethods::AddIfNotNull(list, nullptr, nullptr, 0);
  ExtensionMethods::AddIfNotNull(list, derived, markerType, 0);
  EXPECT_TRUE(list.empty());
  ExtensionMethods::AddIfNotNull(list, other, markerType, 5);
  ExtensionMethods::AddIfNotNull(list, derived, nullptr, 5);
  EXPECT_EQ(list, (std::map<int, Engine::Component*>{{5, other}, {6, derived}}));

  ExtensionMethods::RemoveIfNotNull(list, other);
  EXPECT_EQ(list, (std::map<int, Engine::Component*>{{6, derived}}));
  ExtensionMethods::RemoveIfNotNull(static_cast<std::map<int, Engine::Component*>*>(nullptr), derived);
}

TEST_F(ExtensionMethodsTest, QueueAndIndexHelpersAnswerDefaultsOutOfRange) {
  std::vector<int> numbers{7, 8};
  for (int index : {-1, 2, 100}) EXPECT_EQ(ExtensionMethods::GetItem(numbers, index), 0) << index;
  EXPECT_EQ(ExtensionMethods::GetItem(numbers, 1), 8);

  GameObject* go = Make("Holder");
  std::vector<GameObject*> objects{go};
  EXPECT_EQ(ExtensionMethods::GetItem(objects, 1), nullptr);

  ExtensionMethods::EnQueue(numbers, 9);
  EXPECT_EQ(ExtensionMethods::DeQueue(numbers), 7);
  EXPECT_EQ(numbers, (std::vector<int>{8, 9}));

  std::vector<std::string> empty;
  EXPECT_EQ(ExtensionMethods::DeQueue(empty), "");
  EXPECT_TRUE(empty.empty());
  std::vector<GameObject*> noObjects;
  EXPECT_EQ(ExtensionMethods::DeQueue(noObjects), nullptr);
}

TEST_F(ExtensionMethodsTest, ShuffleReachesEveryOrderAndLeavesTinyListsAlone) {
  BrevikSDKSlim::Random::Seed(12345);
  std::vector<int> none;
  ExtensionMethods::Shuffle(none);
  EXPECT_TRUE(none.empty());
  std::vector<int> one{42};
  ExtensionMethods::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});

  // Every one of the six orders of three comes out (a shuffle that never lets
  // an element stay, or never moves the first, would miss some).
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 300; ++i) {
    std::vector<int> v{1, 2, 3};
    ExtensionMethods::Shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    orders.insert(v);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST_F(ExtensionMethodsTest, RandomItemsComeFromTheWholeListAndAnEmptyListFails) {
  BrevikSDKSlim::Random::Seed(7);
  const std::vector<int> values{10, 20, 30};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(ExtensionMethods::GetRandomItem(values));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  EXPECT_THROW(ExtensionMethods::GetRandomItem(std::vector<int>{}), std::out_of_range);

  for (int i = 0; i < 200; ++i) {
    const int r = BrevikSDKSlim::Random::Range(-2, 2);
    ASSERT_TRUE(r >= -2 && r < 2) << r;
  }
  EXPECT_EQ(BrevikSDKSlim::Random::Range(5, 5), 5);
}

TEST_F(ExtensionMethodsTest, SwapExchangesAndChecksIndexes) {
  std::vector<int> v{1, 2, 3};
  ExtensionMethods::Swap(v, 0, 2);
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(ExtensionMethods::Swap(v, 0, 3), std::out_of_range);
}

// ------------------------------------------------------------ values and text

TEST(ExtensionMethodsValues, RoundKeepsTwoDecimalsWithTiesToEvenInSinglePrecision) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{0.125f, 0.375f, -0.125f}, {0.12f, 0.38f, -0.12f}},
      // In float 2.675f * 100 is exactly 267.5 (in double it is below), so it
      // goes to the even 268; 0.285f * 100 is 28.5 and goes to 28.
      {{1.005f, 2.675f, 0.285f}, {1.0f, 2.68f, 0.28f}},
      {{3.14159f, -2.71828f, 10.0f}, {3.14f, -2.72f, 10.0f}},
  };
  for (const Case& c : cases) {
    const Vector3 r = ExtensionMethods::Round(c.in);
    EXPECT_EQ(r.x, c.out.x);
    EXPECT_EQ(r.y, c.out.y);
    EXPECT_EQ(r.z, c.out.z);
  }
}

TEST(ExtensionMethodsValues, SetColorWritesSixUpperCaseDigitsWithoutAlpha) {
  struct Case {
    Engine::Color color;
    const char* expected;
  };
  const Case cases[] = {
      {Engine::Color::red(), "<color=#FF0000>Hi</color>"},
      {{0.5f, 0.5f, 0.5f, 0.0f}, "<color=#808080>Hi</color>"},  // 127.5 rounds to even 128
      {{2.0f, -1.0f, 0.0392157f, 1.0f}, "<color=#FF000A>Hi</color>"},  // clamped
      {{0.0f, 0.6705882f, 0.8039216f, 0.5f}, "<color=#00ABCD>Hi</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::SetColor("Hi", c.color), c.expected);
}

TEST(ExtensionMethodsValues, SmallConversionsAndRanges) {
  EXPECT_TRUE(ExtensionMethods::ToBoolean(1));
  for (int v : {0, 2, -1}) EXPECT_FALSE(ExtensionMethods::ToBoolean(v)) << v;
  EXPECT_EQ(ExtensionMethods::ToInt(true), 1);
  EXPECT_EQ(ExtensionMethods::ToInt(false), 0);

  EXPECT_TRUE(ExtensionMethods::IsBetween(5, 5, 10));
  EXPECT_TRUE(ExtensionMethods::IsBetween(10, 5, 10));
  EXPECT_FALSE(ExtensionMethods::IsBetween(11, 5, 10));
  EXPECT_FALSE(ExtensionMethods::IsBetween(4, 5, 10));
  EXPECT_TRUE(ExtensionMethods::IsBetween(0.5f, 0.5f, 1.0f));
  EXPECT_FALSE(ExtensionMethods::IsBetween(1.0001f, 0.5f, 1.0f));
  EXPECT_TRUE(ExtensionMethods::IsBetween(3, 2.5f, 3.0f));
  EXPECT_FALSE(ExtensionMethods::IsBetween(3, 3.5f, 4.0f));

  const Vector3 org(1, 2, 3);
  const Vector3 changed = ExtensionMethods::Change(org, std::nullopt, 9.0f);
  EXPECT_EQ(changed, Vector3(1, 9, 3));
}

TEST(ExtensionMethodsValues, UniqueHashMultipliesWithThirtyTwoBitWrap) {
  struct Case {
    std::int32_t r;
    std::int32_t h;
    const char* text;
  };
  const Case cases[] = {
      {3, 7, "21"},
      {-1, 5, "-5"},
      {2, 0x40000000, "-2147483648"},
      {65536, 65536, "0"},
      {2147483646, 2, "-4"},
  };
  for (const Case& c : cases) EXPECT_EQ(BrevikSDKSlim::detail::FormatUniqueHash(c.r, c.h), c.text);

  EXPECT_EQ(BrevikSDKSlim::detail::FoldTicks(0x0000000100000002LL), 3);
  EXPECT_EQ(BrevikSDKSlim::detail::FoldTicks(0x7FFFFFFF00000000LL), 0x7FFFFFFF);
  EXPECT_EQ(BrevikSDKSlim::detail::FoldTicks(0x00000000FFFFFFFFLL), -1);

  // Local time as ticks since year 1: past 2020-01-01 and below 2^62.
  const std::int64_t ticks = BrevikSDKSlim::detail::LocalTicksNow();
  EXPECT_GT(ticks, 637134336000000000LL);
  EXPECT_LT(ticks, 1LL << 62);

  const std::string hash = ExtensionMethods::GetUniqueHash();
  EXPECT_NO_THROW((void)std::stoi(hash)) << hash;
}

TEST(ExtensionMethodsValues, ProcessBuildsTheErrorLine) {
  const std::runtime_error error("broken");
  EXPECT_EQ(ExtensionMethods::Process(error, "Shop", "Buy"), "Shop-Buy - Error: broken  Stack: ");
}

// ------------------------------------------------------------ transforms and objects

TEST_F(ExtensionMethodsTest, PositionSettersWorkInWorldOrLocalSpace) {
  GameObject* parent = Make("Parent");
  T(parent)->setPosition(Vector3(10, 20, 30));
  GameObject* child = Make("Child", parent);
  T(child)->setLocalPosition(Vector3(1, 2, 3));

  ExtensionMethods::SetX(T(child), 0);
  ExpectNear(T(child)->position(), Vector3(0, 22, 33));
  ExtensionMethods::SetLocalZ(T(child), 5);
  ExpectNear(T(child)->localPosition(), Vector3(-10, 2, 5));
  ExtensionMethods::AddY(T(child), 1);
  ExpectNear(T(child)->position(), Vector3(0, 23, 35));
  ExtensionMethods::AddLocalY(T(child), 1);
  ExpectNear(T(child)->localPosition(), Vector3(-10, 4, 5));
  ExtensionMethods::SetLocalScaleY(T(child), 3);
  EXPECT_EQ(T(child)->localScale(), Vector3(1, 3, 1));

  T(child)->setLocalEulerAngles(Vector3(0, 90, 0));
  ExtensionMethods::Reset(T(child));
  EXPECT_EQ(T(child)->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(T(child)->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(T(child)->localRotation(), Engine::IdentityRotation());
}

TEST_F(ExtensionMethodsTest, SetParentKeepsWorldPlacementAndSkipsTheSameParent) {
  GameObject* a = Make("A");
  T(a)->setPosition(Vector3(5, 0, 0));
  GameObject* b = Make("B");
  T(b)->setPosition(Vector3(0, 7, 0));
  Marker* marker = b->AddComponent<Marker>();

  ExtensionMethods::SetParent(marker, T(a));
  EXPECT_EQ(T(b)->parent(), T(a));
  ExpectNear(T(b)->position(), Vector3(0, 7, 0));
  ExpectNear(T(b)->localPosition(), Vector3(-5, 7, 0));

  T(b)->setLocalPosition(Vector3(1, 1, 1));
  ExtensionMethods::SetParent(marker, T(a));  // same parent: untouched
  EXPECT_EQ(T(b)->localPosition(), Vector3(1, 1, 1));
}

TEST_F(ExtensionMethodsTest, SetActiveRecursivelyFStopsAtChildrenWhileActivateChildrenGoesDeep) {
  GameObject* self = Make("Self");
  GameObject* child = Make("Child", self);
  GameObject* grandchild = Make("Grandchild", child);

  ExtensionMethods::SetActiveRecursivelyF(self, false, false);
  EXPECT_TRUE(self->activeSelf());
  EXPECT_FALSE(child->activeSelf());
  EXPECT_TRUE(grandchild->activeSelf());

  ExtensionMethods::SetActiveRecursivelyF(self, false, true);
  EXPECT_FALSE(self->activeSelf());
  EXPECT_TRUE(grandchild->activeSelf());

  ExtensionMethods::ActivateChildren(self, true);
  EXPECT_TRUE(self->activeSelf());
  EXPECT_TRUE(child->activeSelf());
  ExtensionMethods::ActivateChildren(self, false);
  EXPECT_FALSE(grandchild->activeSelf());
}

TEST_F(ExtensionMethodsTest, SetLayerRecursivelyByNameOrNumber) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root);
  GameObject* grandchild = Make("Grandchild", child);
  const auto layers = [&] { return std::vector<int>{root->layer(), child->layer(), grandchild->layer()}; };

  ExtensionMethods::SetLayerRecursively(T(root), "UI");
  EXPECT_EQ(layers(), (std::vector<int>{5, 5, 5}));
  ExtensionMethods::SetLayerRecursively(T(root), "No Such Layer");
  EXPECT_EQ(layers(), (std::vector<int>{5, 5, 5}));
  ExtensionMethods::SetLayerRecursively(T(child), -1);
  EXPECT_EQ(layers(), (std::vector<int>{5, 5, 5}));
  ExtensionMethods::SetLayerRecursively(T(child), 4);
  EXPECT_EQ(layers(), (std::vector<int>{5, 4, 4}));
}

TEST_F(ExtensionMethodsTest, IsNullFollowsTheEngineRule) {
  GameObject* go = Make("Doomed");
  const Engine::Ref<GameObject> ref(go);
  EXPECT_FALSE(ExtensionMethods::IsNull(go));
  EXPECT_FALSE(ExtensionMethods::IsNull(ref));
  EXPECT_TRUE(ExtensionMethods::IsNull(nullptr));
  EXPECT_TRUE(ExtensionMethods::IsNull(Engine::Ref<GameObject>()));
  runtime().DestroyImmediate(go);
  EXPECT_TRUE(ExtensionMethods::IsNull(ref));
}

// ------------------------------------------------------------ layer table

TEST(LayerMaskTable, BuiltInNamesAndRenaming) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                        {"UI", 5},      {"ui", -1},           {"", -1},              {"Items", -1}};
  for (const Case& c : cases) EXPECT_EQ(Engine::LayerMask::NameToLayer(c.name), c.layer) << c.name;
  EXPECT_EQ(Engine::LayerMask::LayerToName(3), "");
  EXPECT_EQ(Engine::LayerMask::LayerToName(32), "");

  Engine::LayerMask::SetLayerName(8, "Items");
  EXPECT_EQ(Engine::LayerMask::NameToLayer("Items"), 8);
  EXPECT_EQ(Engine::LayerMask::LayerToName(8), "Items");
  EXPECT_THROW(Engine::LayerMask::SetLayerName(32, "Bad"), std::out_of_range);
  Engine::LayerMask::ResetNames();
  EXPECT_EQ(Engine::LayerMask::NameToLayer("Items"), -1);
}

}  // namespace
