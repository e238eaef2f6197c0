// The serialisable dictionary: insertion order, the two mirrored lists, and
// reading it from scene data with references resolved into its values.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "src/foundation/SerializationDictionary.h"

namespace SerializationDictionaryTest {

using BrevikSDKSlim::SerializedDictionary;
using Engine::Json;

// The in-memory tests drive the dictionary directly: OnBeforeSerialize copies the entries into a
// key list and a value list, and OnAfterDeserialize rebuilds the entries from those lists. The
// scene tests reach the same lists through JSON: SetUp registers Holder, then Build wraps the
// given fields in a component and instantiates a small scene around it. Holder's fields cover a
// reference as value, a record containing a reference, and plain strings and numbers. Nearly every
// check compares keys in order, because order is part of the contract.
enum class eKind { Coin = 0, Enemy = 1, Box = 2 };

struct Config {
  int Count = 0;
  Engine::Ref<Engine::GameObject> Template;
  template <class S>
  static void Describe(S& s) {
    s.Field("Count", &Config::Count);
    s.Field("Template", &Config::Template);
  }
};

// A derived dictionary, as the pools declare theirs, with its one-line reader.
class KindConfigs : public SerializedDictionary<eKind, Config> {};

}  // namespace SerializationDictionaryTest

// KindConfigs is a type of its own, so a codec chosen for SerializedDictionary<eKind, Config>
// would not match it; the specialisation forwards to the shared codec. It stands outside the test
// namespace because a specialisation has to be declared in a namespace enclosing its template, and
// it comes before Holder so that it is known when Holder's fields are described.
template <>
struct Engine::FieldCodec<SerializationDictionaryTest::KindConfigs>
    : BrevikSDKSlim::SerializedDictionaryCodec<SerializationDictionaryTest::KindConfigs> {};

namespace SerializationDictionaryTest {

class Holder : public Engine::MonoBehaviour {
 public:
  SerializedDictionary<eKind, Engine::Ref<Engine::GameObject>> Spots;
  KindConfigs Configs;
  SerializedDictionary<std::string, int> Counts;
  template <class S>
  static void Describe(S& s) {
    s.Field("Spots", &Holder::Spots);
    s.Field("Configs", &Holder::Configs);
    s.Field("Counts", &Holder::Counts);
  }
};

// Collects the keys in iteration order, so one comparison with a literal vector checks the order,
// the number of entries and the absence of strays.
template <class D>
std::vector<typename D::key_type> KeysOf(const D& d) {
  std::vector<typename D::key_type> keys;
  for (const auto& [key, value] : d) keys.push_back(key);
  return keys;
}

// ------------------------------------------------------------ in memory

TEST(SerializedDictionaryTest, KeepsInsertionOrderThroughReplaceAndRemove) {
  SerializedDictionary<int, std::string> d;
  // The keys are added unsorted, so a container that sorts them would give 1, 2, 3, 5 and fail.
  for (int key : {5, 1, 3, 2}) d.Add(key, "v" + std::to_string(key));
  EXPECT_EQ(KeysOf(d), (std::vector<int>{5, 1, 3, 2}));
  d.Set(1, "one");  // replaced in place
  d[4] = "four";    // added at the end
  // Before this line the order is 5, 1, 3, 2, 4. Removing 5 leaves 1, 3, 2, 4, and assigning to 5
  // again appends it.
  EXPECT_TRUE(d.Remove(5));
  d[5] = "back";  // a removed key comes back at the end
  EXPECT_EQ(KeysOf(d), (std::vector<int>{1, 3, 2, 4, 5}));
  EXPECT_EQ(d.At(1), "one");
  // Add refuses a key that exists, where Set replaces its value. For a key that is absent, At
  // throws while Find returns null.
  EXPECT_THROW(d.Add(3, "again"), std::invalid_argument);
  EXPECT_THROW(d.At(9), std::out_of_range);
  EXPECT_EQ(d.Find(9), nullptr);
  std::string out;
  EXPECT_TRUE(d.TryGetValue(4, out));
  EXPECT_EQ(out, "four");
}

TEST(SerializedDictionaryTest, SaveAndLoadThroughTheListsKeepEntriesAndOrder) {
  SerializedDictionary<std::string, int> d;
  d["B"] = 2;
  d["A"] = 1;
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keyData(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(d.valueData(), (std::vector<int>{2, 1}));
  d["C"] = 3;  // the lists keep the saved state
  EXPECT_EQ(d.keyData().size(), 2u);

  SerializedDictionary<std::string, int> loaded;
  // Both lists have to be in place before OnAfterDeserialize, which builds the entries from them.
  loaded.setKeyData(d.keyData());
  loaded.setValueData(d.valueData());
  loaded["stale"] = 9;  // cleared by the load
  loaded.OnAfterDeserialize();
  EXPECT_EQ(KeysOf(loaded), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(loaded.At("B"), 2);
  EXPECT_EQ(loaded.At("A"), 1);
}

TEST(SerializedDictionaryTest, RepeatedKeyLoadsItsLastValueAtItsFirstPlace) {
  SerializedDictionary<std::string, int> d;
  // A gets 1, B gets 2, then the second A replaces 1 with 3 without moving. Loading therefore
  // cannot act like Add, which throws on a repeated key.
  d.setKeyData({"A", "B", "A"});
  d.setValueData({1, 2, 3});
  d.OnAfterDeserialize();
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(d.At("A"), 3);
}

TEST(SerializedDictionaryTest, KeyWithoutValueFailsAfterTheEarlierEntries) {
  SerializedDictionary<std::string, int> d;
  d.setKeyData({"A", "B", "C"});
  d.setValueData({1, 2});
  // The key at index 2 has no partner in the two-value list. A=1 and B=2 are already stored when
  // the exception leaves, so a caller that catches it holds a partly loaded dictionary.
  EXPECT_THROW(d.OnAfterDeserialize(), std::out_of_range);
  EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"A", "B"}));
}

TEST(SerializedDictionaryTest, CopiesAreIndependentAndMovesKeepTheIndex) {
  SerializedDictionary<int, int> original;
  original[1] = 10;
  original[2] = 20;
  SerializedDictionary<int, int> copy = original;
  copy[1] = 11;  // must reach the copy's entry, not the original's
  EXPECT_EQ(original.At(1), 10);
  EXPECT_EQ(copy.At(1), 11);
  copy.Remove(2);
  EXPECT_TRUE(original.ContainsKey(2));

  SerializedDictionary<int, int> moved = std::move(copy);
  // Adding after the move and then reading key 1 shows that lookup still matches the moved
  // entries: 1 from the copy, 3 new, and 2 gone since its removal.
  moved[3] = 30;
  EXPECT_EQ(KeysOf(moved), (std::vector<int>{1, 3}));
  EXPECT_EQ(moved.At(1), 11);
  // Assigning over a filled dictionary has to drop its old entries: key 2 disappears and 3
  // arrives. The write to original[1] afterwards shows that the two share no storage.
  original = moved;
  EXPECT_EQ(KeysOf(original), (std::vector<int>{1, 3}));
  original[1] = 12;
  EXPECT_EQ(moved.At(1), 11);
}

// ------------------------------------------------------------ scene data

class DictionarySceneTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // This name has to equal the "type" string that Build writes, as that is how the scene data
    // refers to Holder.
    Engine::Registry::Get().Component<Holder>("SerializationTest.Holder");
  }
  // Callers pass just the dictionary fields; the type name is added to a copy. "Pools" is listed
  // ahead of both templates, so a reference in the holder names an object that comes later in the
  // data.
  Holder* Build(const Json& holder) {
    Json component = holder;
    component["type"] = "SerializationTest.Holder";
    const Json objects = Json::array({
        {{"name", "Pools"}, {"components", Json::array({component})}},
        {{"name", "CoinTemplate"}},
        {{"name", "BoxTemplate"}},
    });
    Engine::Scene& scene = runtime().CreateScene("DictionaryTest");
    runtime().InstantiateSceneData(scene, Json{{"objects", objects}}, "dictionary test scene");
    return scene.FindByPath("Pools")->GetComponent<Holder>();
  }
  Engine::GameObject* Find(const std::string& path) { return runtime().activeScene().FindByPath(path); }
};

TEST_F(DictionarySceneTest, ParallelListsBecomeEntriesInListOrderWithReferencesResolved) {
  // The referenced objects come after the holder in the data.
  Holder* holder = Build({
      {"Spots", {{"keyData", {2, 0}}, {"valueData", {"BoxTemplate", "CoinTemplate"}}}},
      {"Configs",
       {{"keyData", {1, 0}},
        {"valueData", {{{"Count", 3}, {"Template", "BoxTemplate"}}, {{"Count", 5}, {"Template", "CoinTemplate"}}}}}},
      {"Counts", {{"keyData", {"z", "a"}}, {"valueData", {26, 1}}}},
  });
  ASSERT_NE(holder, nullptr);
  // Enum keys are stored as numbers: 2 and 0 become Box and Coin. The descending order would
  // expose any sorting.
  EXPECT_EQ(KeysOf(holder->Spots), (std::vector<eKind>{eKind::Box, eKind::Coin}));
  EXPECT_EQ(holder->Spots.At(eKind::Box).get(), Find("BoxTemplate"));
  EXPECT_EQ(holder->Spots.At(eKind::Coin).get(), Find("CoinTemplate"));

  EXPECT_EQ(KeysOf(holder->Configs), (std::vector<eKind>{eKind::Enemy, eKind::Coin}));
  EXPECT_EQ(holder->Configs.At(eKind::Enemy).Count, 3);
  EXPECT_EQ(holder->Configs.At(eKind::Enemy).Template.get(), Find("BoxTemplate"));
  EXPECT_EQ(holder->Configs.At(eKind::Coin).Template.get(), Find("CoinTemplate"));

  EXPECT_EQ(KeysOf(holder->Counts), (std::vector<std::string>{"z", "a"}));
  // The raw lists are still filled after the load, next to the entries built from them.
  EXPECT_EQ(holder->Counts.keyData(), (std::vector<std::string>{"z", "a"}));
}

TEST_F(DictionarySceneTest, MissingListsAreEmpty) {
  // Counts has neither list, Spots has an empty key list and no value list, and Configs is not
  // mentioned at all.
  Holder* holder = Build({{"Counts", Json::object()}, {"Spots", {{"keyData", Json::array()}}}});
  EXPECT_TRUE(holder->Counts.empty());
  EXPECT_TRUE(holder->Spots.empty());
}

TEST_F(DictionarySceneTest, DataThatCannotBeADictionaryIsADataError) {
  // Each case breaks one rule. The key without a value raises std::out_of_range when
  // OnAfterDeserialize is called directly, but from scene data it has to surface as DataError like
  // the other cases.
  const std::vector<std::pair<const char*, Json>> cases = {
      {"a key without a value", {{"Counts", {{"keyData", {"a", "b"}}, {"valueData", {1}}}}}},
      {"an unknown list", {{"Counts", {{"keyData", {"a"}}, {"valueData", {1}}, {"keys", {"a"}}}}}},
      {"not an object", {{"Counts", Json::array({"a", 1})}}},
      {"a value of the wrong type", {{"Counts", {{"keyData", {"a"}}, {"valueData", {"one"}}}}}},
      {"a reference to no object", {{"Spots", {{"keyData", {0}}, {"valueData", {"Nowhere"}}}}}},
  };
  for (const auto& [name, data] : cases) EXPECT_THROW(Build(data), Engine::DataError) << name;
}

}  // namespace SerializationDictionaryTest
