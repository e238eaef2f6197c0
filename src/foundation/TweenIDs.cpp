/*
 * Builds the lists of tween identifiers on first use and hands out references to them, so callers
 * share one copy for the whole run.
 */
#include "src/foundation/TweenIDs.h"

namespace BrevikSDKSlim {

std::vector<int> TweenIDsBase::s_IdsToExcludeFromGameReset;

const std::vector<int>& TweenIDsBase::IdsBase() {
  // Default is not listed, so a tween carrying it gets no exemption from a game reset.
  static const std::vector<int> ids{RateUsRays, NoKillOnReset};
  return ids;
}

const std::vector<int>& TweenIDs::Ids() {
  static const std::vector<int> ids{Example};
  return ids;
}

const std::vector<int>& TweenIDsBase::IdsToExcludeFromGameReset() {
  // Empty stands for "not built yet". The first call joins both lists into {-100, -90, 1}; later
  // calls return that same vector.
  if (s_IdsToExcludeFromGameReset.empty()) {
    // A copy, so that appending leaves the list behind IdsBase unchanged.
    std::vector<int> ids = IdsBase();
    ids.insert(ids.end(), TweenIDs::Ids().begin(), TweenIDs::Ids().end());
    s_IdsToExcludeFromGameReset = std::move(ids);
  }
  return s_IdsToExcludeFromGameReset;
}

const std::vector<TweenIDsBase::FieldDescription>& TweenIDsBase::TweenIDsFields() {
  static const std::vector<FieldDescription> fields{
      {"Example", TweenIDs::Example},
      {"RateUsRays", RateUsRays},
      {"NoKillOnReset", NoKillOnReset},
      {"Default", Default},
  };
  return fields;
}

std::vector<std::pair<std::string, int>> TweenIDsBase::ValuesDropdownData() {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& field : TweenIDsFields()) out.emplace_back(field.name, field.value);
  return out;
}

}  // namespace BrevikSDKSlim
