// ObjectExtensions::Clone: a deep copy through the XML helpers, so only the
// fields a type describes are copied.
#include "src/foundation/ObjectExtensionsClone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using BrevikSDKSlim::ObjectExtensions;

struct Loadout {
  std::string Name;
  std::vector<int> Slots;
  int Scratch = 0;  // not described: not part of the XML, so not copied
  bool operator==(const Loadout&) const = default;

  template <class S>
  static void Describe(S& s) {
    s.Field("Name", &Loadout::Name);
    s.Field("Slots", &Loadout::Slots);
  }
};

TEST(ObjectExtensionsCloneTest, CopiesTheDescribedFieldsDeeply) {
  const Loadout original{"Starter", {3, 1, 4}, 99};
  Loadout copy = ObjectExtensions::Clone(original);
  EXPECT_EQ(copy.Name, "Starter");
  EXPECT_EQ(copy.Slots, (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(copy.Scratch, 0) << "only what the XML holds is copied";

  copy.Slots.push_back(5);
  EXPECT_EQ(original.Slots.size(), 3u);

  const std::optional<Loadout> fromPointer = ObjectExtensions::Clone(&original);
  ASSERT_TRUE(fromPointer.has_value());
  EXPECT_EQ(fromPointer->Slots, original.Slots);
}

TEST(ObjectExtensionsCloneTest, AbsentAndDefaultItems) {
  EXPECT_FALSE(ObjectExtensions::Clone(static_cast<const Loadout*>(nullptr)).has_value());
  // A default item writes no XML and comes back as the default.
  EXPECT_EQ(ObjectExtensions::Clone(Loadout{}), Loadout{});
}

}  // namespace
