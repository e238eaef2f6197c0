/*
 * Joins optional name parts with ':' and pads level numbers to two digits, as pure string work
 * with no shared state.
 */
#include "src/analytics/AnalyticsNames.h"

#include <cstdlib>

namespace BrevikSDKSlim {

std::string DesignEventName(const std::optional<std::string>& i_Category, const std::optional<std::string>& i_Action,
                            const std::optional<std::string>& i_Label) {
  std::string name = i_Category.value_or("");
  if (!i_Action) return name;
  name += ":" + *i_Action;
  if (i_Label) name += ":" + *i_Label;
  return name;
}

std::string LevelNumberText(int i_Level) {
  // Widened before taking the magnitude, because the absolute value of the lowest int does not fit
  // in an int.
  const long long magnitude = std::llabs(static_cast<long long>(i_Level));
  std::string text = i_Level < 0 ? "-" : "";
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace BrevikSDKSlim
