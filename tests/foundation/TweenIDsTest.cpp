// Tween identifiers: the reset exclusion list and the identifier chooser's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/TweenIDs.h"

namespace {

using BrevikSDKSlim::TweenIDs;
using BrevikSDKSlim::TweenIDsBase;

TEST(TweenIDsTest, ExclusionListIsTheKitsIdsThenTheGamesAndIsBuiltOnce) {
  // Held by reference, because the checks below compare addresses; a copy would make them fail.
  const std::vector<int>& first = TweenIDsBase::IdsToExcludeFromGameReset();
  // -100 and -90 come from IdsBase(), 1 from Ids().
  EXPECT_EQ(first, (std::vector<int>{-100, -90, 1}));
  const std::vector<int>& second = TweenIDsBase::IdsToExcludeFromGameReset();
  EXPECT_EQ(&second, &first) << "the cached list is handed out again";
  // The same vector could still have been given new contents, so the address of its buffer is
  // compared too.
  EXPECT_EQ(second.data(), first.data()) << "and not rebuilt";
  EXPECT_EQ(&TweenIDs::IdsToExcludeFromGameReset(), &first) << "one list for the kit and the game";
}

TEST(TweenIDsTest, DefaultIdentifierIsNotSparedByAReset) {
  const auto& excluded = TweenIDsBase::IdsToExcludeFromGameReset();
  // -80 is in neither source list, so tweens that use the default identifier are not excluded from
  // a reset.
  EXPECT_EQ(std::count(excluded.begin(), excluded.end(), TweenIDsBase::Default), 0);
  EXPECT_EQ(TweenIDsBase::Default, -80);
}

TEST(TweenIDsTest, SourceListsHoldTheSparedIdentifiers) {
  // Checked by constant and then by number: the first fails if the list changes, the second also
  // if a constant's value does.
  EXPECT_EQ(TweenIDsBase::IdsBase(), (std::vector<int>{TweenIDsBase::RateUsRays, TweenIDsBase::NoKillOnReset}));
  EXPECT_EQ(TweenIDsBase::IdsBase(), (std::vector<int>{-100, -90}));
  EXPECT_EQ(TweenIDs::Ids(), (std::vector<int>{TweenIDs::Example}));
  EXPECT_EQ(TweenIDs::Example, 1);
}

TEST(TweenIDsTest, ChooserListsTheGamesIdentifiersThenTheKitsInOrder) {
  // The game's entry leads here, while in the exclusion list it comes last.
  const std::vector<std::pair<std::string, int>> expected{
      {"Example", 1}, {"RateUsRays", -100}, {"NoKillOnReset", -90}, {"Default", -80}};
  EXPECT_EQ(TweenIDsBase::ValuesDropdownData(), expected);

  std::vector<std::string> names;
  // The field list has to keep the same order as the dropdown pairs above.
  for (const auto& field : TweenIDsBase::TweenIDsFields()) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Example", "RateUsRays", "NoKillOnReset", "Default"}));
}

}  // namespace
