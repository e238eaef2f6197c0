#pragma once
// A text dump of a value one level deep, for error reports. Simple values and
// strings are written as their text ("null" for absent), a sequence element by
// element (a nested sequence as "..."). Any other object describes its public
// members through IDumpable: one line of name=value pairs (a sequence member as
// "...", an object member as "{ }", an absent one as "null"), then each object
// member dumped below it with the prefix "name: " and two more blanks of indent.
// Lines end with "\r\n".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace BrevikSDKSlim {

class IDumpable;

// A value as the dumper sees it.
class DumpValue {
 public:
  enum class eKind { Null, Simple, Sequence, Object };

  static DumpValue Null() { return DumpValue(eKind::Null); }
  static DumpValue Simple(std::string text) {
    DumpValue v(eKind::Simple);
    v.m_Text = std::move(text);
    return v;
  }
  static DumpValue Sequence(std::vector<DumpValue> items) {
    DumpValue v(eKind::Sequence);
    v.m_Items = std::move(items);
    return v;
  }
  static DumpValue Object(const IDumpable* object) {
    if (object == nullptr) return Null();
    DumpValue v(eKind::Object);
    v.m_Object = object;
    return v;
  }

  eKind kind() const { return m_Kind; }
  const std::string& text() const { return m_Text; }
  const std::vector<DumpValue>& items() const { return m_Items; }
  const IDumpable* object() const { return m_Object; }

 private:
  explicit DumpValue(eKind kind) : m_Kind(kind) {}
  eKind m_Kind;
  std::string m_Text;
  std::vector<DumpValue> m_Items;
  const IDumpable* m_Object = nullptr;
};

struct DumpMember {
  std::string name;
  DumpValue value;
};

// An object that lists its public fields and properties for the dumper.
class IDumpable {
 public:
  virtual ~IDumpable() = default;
  // Members in declaration order.
  virtual void DumpMembers(std::vector<DumpMember>& out) const = 0;
};

namespace detail {
std::string FormatNumber(double value);
std::string FormatNumber(float value);
std::string FormatNumber(long long value);
std::string FormatNumber(unsigned long long value);
}  // namespace detail

// Declared together so each can convert the others' elements.
template <class T>
DumpValue ToDumpValue(const T& value);
template <class T>
DumpValue ToDumpValue(const std::vector<T>& values);
template <class T>
DumpValue ToDumpValue(const std::optional<T>& value);

template <class T>
DumpValue ToDumpValue(const std::vector<T>& values) {
  std::vector<DumpValue> items;
  items.reserve(values.size());
  for (const T& v : values) items.push_back(ToDumpValue(v));
  return DumpValue::Sequence(std::move(items));
}

template <class T>
DumpValue ToDumpValue(const std::optional<T>& value) {
  return value ? ToDumpValue(*value) : DumpValue::Null();
}

template <class T>
DumpValue ToDumpValue(const T& value) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, DumpValue>) {
    return value;
  } else if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>, "arrays are written as text only");
    return DumpValue::Simple(std::string(value));
  } else if constexpr (std::is_null_pointer_v<V>) {
    return DumpValue::Null();
  } else if constexpr (std::is_same_v<V, bool>) {
    return DumpValue::Simple(value ? "True" : "False");
  } else if constexpr (std::is_floating_point_v<V>) {
    if constexpr (std::is_same_v<V, float>) return DumpValue::Simple(detail::FormatNumber(value));
    else return DumpValue::Simple(detail::FormatNumber(static_cast<double>(value)));
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    return DumpValue::Simple(detail::FormatNumber(static_cast<long long>(value)));
  } else if constexpr (std::is_integral_v<V>) {
    return DumpValue::Simple(detail::FormatNumber(static_cast<unsigned long long>(value)));
  } else if constexpr (std::is_enum_v<V>) {
    return ToDumpValue(static_cast<std::underlying_type_t<V>>(value));
  } else if constexpr (std::is_convertible_v<const V&, std::string_view> && !std::is_pointer_v<V>) {
    return DumpValue::Simple(std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    return value == nullptr ? DumpValue::Null() : DumpValue::Simple(value);
  } else if constexpr (std::is_pointer_v<V>) {
    static_assert(std::is_base_of_v<IDumpable, std::remove_cv_t<std::remove_pointer_t<V>>>,
                  "the dumper writes objects that implement IDumpable");
    return DumpValue::Object(value);
  } else {
    static_assert(std::is_base_of_v<IDumpable, V>, "the dumper writes objects that implement IDumpable");
    return DumpValue::Object(&value);
  }
}

class ObjectDumper {
 public:
  ObjectDumper() = delete;

  static std::string GetObjectValue(const DumpValue& o);
  template <class T>
  static std::string GetObjectValue(const T& o) {
    return GetObjectValue(ToDumpValue(o));
  }
};

}  // namespace BrevikSDKSlim
