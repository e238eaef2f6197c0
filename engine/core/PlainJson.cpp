#include "engine/core/PlainJson.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ContentLimits.h"

namespace Engine {
namespace {

// Bytes a plain string holds as they are: printable ASCII but the quote and
// the backslash. A control character is an error and a byte from 0x80 on
// starts UTF-8 the library validates; both are left to it.
constexpr std::array<bool, 256> k_PlainStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

constexpr bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent over the text; every member returns false at the first
// thing it does not handle, and the whole parse is then given up. Depth is
// bounded by ContentLimits::k_MaxDepth, so the recursion is too.
class PlainParser {
 public:
  explicit PlainParser(std::string_view text) : m_At(text.data()), m_End(text.data() + text.size()) {}

  bool ParseWhole(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return m_At == m_End;
  }

 private:
  // Content files are indented: most of their bytes are runs of spaces,
  // taken eight at a time.
  void SkipSpace() {
    constexpr std::uint64_t k_EightSpaces = 0x2020202020202020u;
    for (;;) {
      std::uint64_t eight = 0;
      while (m_End - m_At >= 8 && (std::memcpy(&eight, m_At, 8), eight == k_EightSpaces)) m_At += 8;
      if (m_At == m_End || !IsSpace(*m_At)) return;
      ++m_At;
    }
  }

  bool Value(Json& out, int depth) {
    if (m_At == m_End) return false;
    switch (*m_At) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"':
        out = Json::string_t();
        return String(*out.get_ptr<Json::string_t*>());
      case 't':
        return Word("true", out, true);
      case 'f':
        return Word("false", out, false);
      case 'n':
        return Word("null", out, nullptr);
      default:
        return Number(out);
    }
  }

  bool Object(Json& out, int depth) {
    if (depth > ContentLimits::k_MaxDepth) return false;
    ++m_At;  // {
    out = Json::object();
    Json::object_t& members = *out.get_ptr<Json::object_t*>();
    SkipSpace();
    if (m_At != m_End && *m_At == '}') {
      ++m_At;
      return true;
    }
    std::string key;
    for (;;) {
      if (m_At == m_End || *m_At != '"' || !String(key)) return false;
      SkipSpace();
      if (m_At == m_End || *m_At != ':') return false;
      ++m_At;
      SkipSpace();
      // A key written again keeps its place and takes the later value, as in
      // the library's parse. Files usually list keys in order, so the end is
      // the hint.
      Json& slot = members.try_emplace(members.end(), std::move(key))->second;
      slot = nullptr;
      if (!Value(slot, depth)) return false;
      SkipSpace();
      if (m_At == m_End) return false;
      if (*m_At == '}') {
        ++m_At;
        return true;
      }
      if (*m_At != ',') return false;
      ++m_At;
      SkipSpace();
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > ContentLimits::k_MaxDepth) return false;
    ++m_At;  // [
    out = Json::array();
    Json::array_t& items = *out.get_ptr<Json::array_t*>();
    SkipSpace();
    if (m_At != m_End && *m_At == ']') {
      ++m_At;
      return true;
    }
    // The items wait on a stack shared by every array open, so each array
    // gets its storage once, at its final size.
    const std::size_t first = m_Items.size();
    for (;;) {
      Json item;
      if (!Value(item, depth)) return false;
      m_Items.push_back(std::move(item));
      SkipSpace();
      if (m_At == m_End) return false;
      if (*m_At == ']') {
        ++m_At;
        const auto from = m_Items.begin() + static_cast<std::ptrdiff_t>(first);
        items.reserve(m_Items.size() - first);
        std::move(from, m_Items.end(), std::back_inserter(items));
        m_Items.erase(from, m_Items.end());
        return true;
      }
      if (*m_At != ',') return false;
      ++m_At;
      SkipSpace();
    }
  }

  // At the opening quote; leaves the string's bytes in `out`.
  bool String(std::string& out) {
    const char* const start = ++m_At;
    while (m_At != m_End && k_PlainStringByte[static_cast<unsigned char>(*m_At)]) ++m_At;
    if (m_At == m_End || *m_At != '"') return false;
    const auto length = static_cast<std::size_t>(m_At - start);
    if (length > ContentLimits::k_MaxStringBytes) return false;
    out.assign(start, length);
    ++m_At;
    return true;
  }

  template <class T>
  bool Word(std::string_view word, Json& out, T value) {
    if (static_cast<std::size_t>(m_End - m_At) < word.size() || std::string_view(m_At, word.size()) != word) return false;
    m_At += word.size();
    out = value;
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, typed as the library types it.
  bool Number(Json& out) {
    const char* const start = m_At;
    const bool negative = *m_At == '-';
    if (negative) ++m_At;
    if (m_At == m_End || !IsDigit(*m_At)) return false;
    const char* const digits = m_At;
    if (*m_At == '0') ++m_At;
    else
      while (m_At != m_End && IsDigit(*m_At)) ++m_At;
    const char* const digitsEnd = m_At;
    bool fraction = false;
    if (m_At != m_End && *m_At == '.') {
      fraction = true;
      ++m_At;
      if (!SkipDigits()) return false;
    }
    if (m_At != m_End && (*m_At == 'e' || *m_At == 'E')) {
      fraction = true;
      ++m_At;
      if (m_At != m_End && (*m_At == '+' || *m_At == '-')) ++m_At;
      if (!SkipDigits()) return false;
    }
    if (!fraction) {
      // An integer that does not fit 64 bits (unsigned, or signed when
      // negative) is read as a float, as the library reads it.
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (const char* d = digits; d != digitsEnd && fits; ++d)
        fits = !__builtin_mul_overflow(magnitude, 10u, &magnitude) &&
               !__builtin_add_overflow(magnitude, static_cast<unsigned>(*d - '0'), &magnitude);
      if (fits && !negative) {
        out = static_cast<Json::number_unsigned_t>(magnitude);
        return true;
      }
      constexpr std::uint64_t k_MostNegative = std::uint64_t{1} << 63;
      if (fits && magnitude <= k_MostNegative) {
        out = magnitude == k_MostNegative ? INT64_MIN : -static_cast<Json::number_integer_t>(magnitude);
        return true;
      }
    }
    // Correctly rounded, as the C library's conversion the library uses; a
    // value out of range (an error or an underflow there) is left to it.
    double value = 0;
    const auto [end, error] = std::from_chars(start, m_At, value);
    if (error != std::errc() || end != m_At || !std::isfinite(value)) return false;
    out = static_cast<Json::number_float_t>(value);
    return true;
  }

  bool SkipDigits() {
    const char* const from = m_At;
    while (m_At != m_End && IsDigit(*m_At)) ++m_At;
    return m_At != from;
  }

  const char* m_At;
  const char* m_End;
  std::vector<Json> m_Items;  // items of the arrays open, innermost last
};

}  // namespace

std::optional<Json> ParsePlainJson(std::string_view text) {
  std::optional<Json> value(std::in_place);
  if (!PlainParser(text).ParseWhole(*value)) return std::nullopt;
  return value;
}

bool SameJson(const Json& a, const Json& b) {
  // With a list of pairs still to compare, not recursion: values parsed by the
  // library alone may nest arbitrarily deep.
  std::vector<std::pair<const Json*, const Json*>> pending{{&a, &b}};
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x->type() != y->type()) return false;
    switch (x->type()) {
      case Json::value_t::object: {
        const auto& xs = *x->get_ptr<const Json::object_t*>();
        const auto& ys = *y->get_ptr<const Json::object_t*>();
        if (xs.size() != ys.size()) return false;
        for (auto i = xs.begin(), j = ys.begin(); i != xs.end(); ++i, ++j) {
          if (i->first != j->first) return false;
          pending.emplace_back(&i->second, &j->second);
        }
        break;
      }
      case Json::value_t::array: {
        const auto& xs = *x->get_ptr<const Json::array_t*>();
        const auto& ys = *y->get_ptr<const Json::array_t*>();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i) pending.emplace_back(&xs[i], &ys[i]);
        break;
      }
      case Json::value_t::number_float:
        if (std::bit_cast<std::uint64_t>(x->get<double>()) != std::bit_cast<std::uint64_t>(y->get<double>()))
          return false;
        break;
      default:
        if (*x != *y) return false;
        break;
    }
  }
  return true;
}

}  // namespace Engine
