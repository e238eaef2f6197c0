#pragma once
// The texts the analytics reporters send: design-event names and level numbers.
// They leave the app exactly as built here; services and dashboards key on them.
#include <optional>
#include <string>
#include <string_view>

namespace BrevikSDKSlim {

// category:action:label when action and label are both present, category:action
// when only the action is, category alone when the action is absent (then the
// label is not used either), "" when the category is absent too. An empty string
// counts as present.
std::string DesignEventName(const std::optional<std::string>& i_Category, const std::optional<std::string>& i_Action,
                            const std::optional<std::string>& i_Label);

// A level number with at least two digits: 1 -> "01", 12 -> "12", 123 -> "123".
// A negative number keeps its sign before the digits ("-01").
std::string LevelNumberText(int i_Level);

}  // namespace BrevikSDKSlim
