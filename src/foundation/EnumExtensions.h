#pragma once
// Tolerant text-to-enumeration conversion.
//
// C++ cannot list an enumeration's members, so an enumeration that wants to be
// read from text specialises EnumNames with its (name, value) pairs, in
// ascending order of value:
//
//   enum class eColour { None = 0, Red = 1, Blue = 2 };
//   template <> struct BrevikSDKSlim::EnumNames<eColour> {
//     static constexpr std::array<std::pair<std::string_view, eColour>, 3> k_Values{{
//         {"None", eColour::None}, {"Red", eColour::Red}, {"Blue", eColour::Blue}}};
//   };
//
// An enumeration without a specialisation still reads numbers.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace BrevikSDKSlim {

template <class E>
struct EnumNames;  // specialise with k_Values, as above

namespace detail {

template <class E>
concept HasEnumNames = requires { EnumNames<E>::k_Values; };

inline char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

inline bool TextEquals(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  if (!ignoreCase) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

inline std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <class E>
constexpr bool NamesInValueOrder() {
  const auto& values = EnumNames<E>::k_Values;
  return std::is_sorted(values.begin(), values.end(), [](const auto& a, const auto& b) {
    using U = std::underlying_type_t<E>;
    return static_cast<U>(a.second) < static_cast<U>(b.second);
  });
}

// The parser's rules: a number (leading digit or sign), or member names
// separated by commas whose values are OR-ed (for flag sets); blanks around each
// part are ignored. False when any part is not a member.
template <class E>
bool TryParseEnum(std::string_view s, bool ignoreCase, E& out) {
  using U = std::underlying_type_t<E>;
  const std::string_view text = TrimBlanks(s);
  if (text.empty()) return false;
  const char first = text.front();
  if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+') {
    std::string_view digits = text;
    if (first == '+') digits.remove_prefix(1);
    U value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    out = static_cast<E>(value);
    return true;
  }
  if constexpr (HasEnumNames<E>) {
    U combined{};
    std::string_view rest = text;
    while (true) {
      const std::size_t comma = rest.find(',');
      const std::string_view part = TrimBlanks(rest.substr(0, comma));
      bool found = false;
      for (const auto& [name, value] : EnumNames<E>::k_Values) {
        if (TextEquals(part, name, ignoreCase)) {
          combined = static_cast<U>(combined | static_cast<U>(value));
          found = true;
          break;
        }
      }
      if (!found) return false;
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    out = static_cast<E>(combined);
    return true;
  } else {
    return false;
  }
}

}  // namespace detail

class EnumExtensions {
 public:
  EnumExtensions() = delete;

  // 1. empty text, or T not an enumeration: T's zero value;
  // 2. a member name, comma-separated names (OR-ed) or a number, with letter
  //    case ignored when asked;
  // 3. otherwise the first member, in value order, whose name equals the whole
  //    text (case ignored when asked);
  // otherwise the zero value. Never throws.
  template <class T>
  static T ToEnum(std::string_view s, bool ignoreCase = false) {
    if constexpr (!std::is_enum_v<T>) {
      return T{};
    } else {
      if (s.empty()) return T{};
      T parsed{};
      if (detail::TryParseEnum<T>(s, ignoreCase, parsed)) return parsed;
      if constexpr (detail::HasEnumNames<T>) {
        static_assert(detail::NamesInValueOrder<T>(), "EnumNames must list members in ascending order of value");
        for (const auto& [name, value] : EnumNames<T>::k_Values)
          if (detail::TextEquals(s, name, ignoreCase)) return value;
      }
      return T{};
    }
  }
};

}  // namespace BrevikSDKSlim
