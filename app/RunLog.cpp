/*
 * Writes each event as a prose line or a JSON object, by the format fixed at construction. Said
 * derives a kind and fields from a text's opening words, then passes them to Event with the whole
 * text, so prose output keeps the wording. Summary also goes through Event.
 */
#include "RunLog.h"

#include <iomanip>
#include <ostream>
#include <string_view>

namespace {

// "ad shown: rewarded (unit X)" -> {"ad": "rewarded", "unit": "X"}.
nlohmann::json AdFields(std::string_view rest) {
  const auto unit = rest.find(" (unit ");
  // The npos test must come first: back() needs a non-empty view.
  if (unit == std::string_view::npos || rest.back() != ')') return {{"ad", rest}};
  // The 8 is the seven-character marker plus the closing bracket: "rewarded (unit X)" has 17
  // characters and unit is 8, so one character is taken from 15.
  return {{"ad", rest.substr(0, unit)}, {"unit", rest.substr(unit + 7, rest.size() - unit - 8)}};
}

}  // namespace

void RunLog::Event(double time, std::int64_t frame, const std::string& kind, const nlohmann::json& fields,
                   const std::string& prose) {
  if (m_Format == Format::Prose) {
    m_Out << "[" << std::fixed << std::setprecision(2) << std::setw(8) << time << "s] " << prose << "\n";
    return;
  }
  nlohmann::ordered_json line = {{"time", time}, {"frame", frame}, {"kind", kind}};
  // A field named time, frame or kind would replace the value set above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  m_Out << line.dump() << "\n";
}

void RunLog::Said(double time, std::int64_t frame, const std::string& text) {
  struct Shape {
    std::string_view prefix;
    const char* kind;
  };
  static constexpr Shape k_Shapes[] = {{"ad shown: ", "ad-shown"}, {"ad closed: ", "ad-closed"},
                                       {"reward paid: ", "reward-paid"}, {"placed ", "placed"},
                                       {"missed ", "missed"}};
  const std::string_view view(text);
  for (const Shape& shape : k_Shapes) {
    if (!view.starts_with(shape.prefix)) continue;
    const std::string_view rest = view.substr(shape.prefix.size());
    nlohmann::json fields;
    if (shape.prefix.starts_with("ad ")) fields = AdFields(rest);
    else if (shape.prefix.starts_with("reward")) fields = {{"placement", rest}};
    else fields = {{"item", rest}};
    return Event(time, frame, shape.kind, fields, text);
  }
  Event(time, frame, "note", {{"text", text}}, text);
}

void RunLog::Summary(double time, std::int64_t frame, const nlohmann::json& fields) {
  if (m_Format == Format::Json) Event(time, frame, "summary", fields, {});
}
