#pragma once
// How values become XML elements and back, for the XML helpers.
//
// The mapping reuses the field descriptions that scene data already reads: a
// record with `template <class S> static void Describe(S& s)` writes one child
// element per `s.Field(name, &T::member)`, in the order described, named by the
// field's name. `s.Property` and `s.Method` entries are skipped (a property has
// no getter, so there is nothing to write). So
//
//   struct Spot { std::string Name; Engine::Vector2 At; std::vector<int> Tags; ... };
//
// becomes
//
//   <Spot>
//     <Name>Door</Name>
//     <At>
//       <x>1</x>
//       <y>2</y>
//     </At>
//     <Tags>
//       <int>3</int>
//     </Tags>
//   </Spot>
//
// Values: bool as true/false; integers in decimal; floats in the shortest text
// that reads back to the same value (INF, -INF and NaN for the specials);
// strings as their text (characters not allowed in XML are an error); an
// enumeration with EnumNames (EnumExtensions.h) by member name, else by number;
// Guid in its hyphenated text form; Vector2/Vector3 as x, y, z and Color as r,
// g, b, a children; a std::vector as one child per item, named by the item's
// type; a std::optional field is left out when empty.
//
// Type names (the root element and list items): a type's own
// `static constexpr const char* k_XmlName` when it has one, else the name it is
// registered under, else its C++ name without namespaces or template
// arguments; the built-in names are boolean, byte, unsignedByte, short,
// unsignedShort, int, unsignedInt, long, unsignedLong, float, double, string,
// Vector2, Vector3, Color, guid and ArrayOf<Item> for lists.
//
// Reading starts from a default-constructed value: a missing element keeps the
// default, an unknown one is ignored, a repeated one counts once (the first).
// Text that does not fit the field's type is a SerializationError.
#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Math.h"
#include "src/foundation/EnumExtensions.h"
#include "src/foundation/SerializationDictionary.h"
#include "src/foundation/SerializationTypes.h"

namespace BrevikSDKSlim::detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};

// ---- text helpers (SerializationXml.cpp)

// The text of an element: its text and CDATA children joined. An element
// child where text belongs is an error.
std::string XmlElementText(pugi::xml_node element);
// Sets the element's text; throws SerializationError for text that is not
// UTF-8 or holds characters XML cannot carry.
void XmlSetText(pugi::xml_node element, std::string_view text);
// A child element; throws SerializationError for a name XML cannot carry.
pugi::xml_node XmlAppendElement(pugi::xml_node parent, std::string_view name);
// The last component of a type's name, without template arguments, made into
// an XML name.
std::string XmlFallbackTypeName(const std::type_info& type);
// "int" -> "ArrayOfInt".
std::string XmlListName(std::string_view itemName);

std::string XmlFormatFloat(double value, bool single);
double XmlParseFloat(std::string_view text, bool single, std::string_view element);
bool XmlParseBool(std::string_view text, std::string_view element);
std::string_view XmlTrim(std::string_view text);
[[noreturn]] void XmlBadText(std::string_view text, std::string_view element, std::string_view expected);

template <class T>
T XmlParseInteger(std::string_view text, std::string_view element) {
  const std::string_view digits = XmlTrim(text);
  T value{};
  const char* first = digits.data();
  if (!digits.empty() && digits.front() == '+') ++first;
  const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    XmlBadText(text, element, "an integer in range");
  return value;
}

// ---- the codec

template <class T>
struct XmlCodec;

template <class T>
std::string XmlTypeName();

// Field visitors handed to Describe.
template <class T>
class XmlFieldWriter {
 public:
  XmlFieldWriter(const T& object, pugi::xml_node element) : m_Object(object), m_Element(element) {}
  template <class M, class C>
  XmlFieldWriter& Field(const std::string& name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    const M& value = m_Object.*member;
    if constexpr (IsStdOptional<M>::value) {
      if (value.has_value()) XmlCodec<typename M::value_type>::Write(XmlAppendElement(m_Element, name), *value);
    } else {
      XmlCodec<M>::Write(XmlAppendElement(m_Element, name), value);
    }
    return *this;
  }
  template <class V>
  XmlFieldWriter& Property(const std::string&, std::function<void(T&, V)>) {
    return *this;
  }
  template <class C>
  XmlFieldWriter& Method(const std::string&, void (C::*)()) {
    return *this;
  }

 private:
  const T& m_Object;
  pugi::xml_node m_Element;
};

template <class T>
class XmlFieldReader {
 public:
  XmlFieldReader(T& object, pugi::xml_node element) : m_Object(object), m_Element(element) {}
  template <class M, class C>
  XmlFieldReader& Field(const std::string& name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    const pugi::xml_node child = m_Element.child(name.c_str());
    if (!child) return *this;
    M& target = m_Object.*member;
    if constexpr (IsStdOptional<M>::value) {
      typename M::value_type value{};
      XmlCodec<typename M::value_type>::Read(child, value);
      target = std::move(value);
    } else {
      XmlCodec<M>::Read(child, target);
    }
    return *this;
  }
  template <class V>
  XmlFieldReader& Property(const std::string&, std::function<void(T&, V)>) {
    return *this;
  }
  template <class C>
  XmlFieldReader& Method(const std::string&, void (C::*)()) {
    return *this;
  }

 private:
  T& m_Object;
  pugi::xml_node m_Element;
};

template <class T>
concept DescribedRecord = requires(XmlFieldWriter<T>& w, XmlFieldReader<T>& r) {
  T::Describe(w);
  T::Describe(r);
};

template <class T>
constexpr bool k_XmlUnsupported = false;

template <class T>
struct XmlCodec {
  static void Write(pugi::xml_node element, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      XmlSetText(element, value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T>) {
      char buffer[24];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      XmlSetText(element, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    } else if constexpr (std::is_floating_point_v<T>) {
      XmlSetText(element, XmlFormatFloat(static_cast<double>(value), std::is_same_v<T, float>));
    } else if constexpr (std::is_same_v<T, std::string>) {
      XmlSetText(element, value);
    } else if constexpr (std::is_enum_v<T>) {
      using U = std::underlying_type_t<T>;
      if constexpr (HasEnumNames<T>) {
        for (const auto& [name, member] : EnumNames<T>::k_Values)
          if (member == value) return XmlSetText(element, name);
      }
      XmlCodec<U>::Write(element, static_cast<U>(value));
    } else if constexpr (std::is_same_v<T, Guid>) {
      XmlSetText(element, value.ToString());
    } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
      XmlCodec<float>::Write(XmlAppendElement(element, "x"), value.x);
      XmlCodec<float>::Write(XmlAppendElement(element, "y"), value.y);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
      XmlCodec<float>::Write(XmlAppendElement(element, "x"), value.x);
      XmlCodec<float>::Write(XmlAppendElement(element, "y"), value.y);
      XmlCodec<float>::Write(XmlAppendElement(element, "z"), value.z);
    } else if constexpr (std::is_same_v<T, Engine::Color>) {
      XmlCodec<float>::Write(XmlAppendElement(element, "r"), value.r);
      XmlCodec<float>::Write(XmlAppendElement(element, "g"), value.g);
      XmlCodec<float>::Write(XmlAppendElement(element, "b"), value.b);
      XmlCodec<float>::Write(XmlAppendElement(element, "a"), value.a);
    } else if constexpr (IsStdVector<T>::value) {
      using Item = typename T::value_type;
      const std::string itemName = XmlTypeName<Item>();
      for (const auto& item : value) XmlCodec<Item>::Write(XmlAppendElement(element, itemName), item);
    } else if constexpr (std::is_base_of_v<SerializedDictionaryTag, T>) {
      static_assert(k_XmlUnsupported<T>, "dictionaries have no XML form");
    } else if constexpr (DescribedRecord<T>) {
      XmlFieldWriter<T> writer(value, element);
      T::Describe(writer);
    } else {
      static_assert(k_XmlUnsupported<T>, "no XML form for this type (give it a Describe, or use a supported type)");
    }
  }

  static void Read(pugi::xml_node element, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out = XmlParseBool(XmlElementText(element), element.name());
    } else if constexpr (std::is_integral_v<T>) {
      out = XmlParseInteger<T>(XmlElementText(element), element.name());
    } else if constexpr (std::is_floating_point_v<T>) {
      out = static_cast<T>(XmlParseFloat(XmlElementText(element), std::is_same_v<T, float>, element.name()));
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = XmlElementText(element);
    } else if constexpr (std::is_enum_v<T>) {
      const std::string text = XmlElementText(element);
      if (!TryParseEnum<T>(text, false, out)) XmlBadText(text, element.name(), "a member of the enumeration");
    } else if constexpr (std::is_same_v<T, Guid>) {
      out = Guid::Parse(XmlTrim(XmlElementText(element)));
    } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
      ReadPart(element, "x", out.x);
      ReadPart(element, "y", out.y);
    } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
      ReadPart(element, "x", out.x);
      ReadPart(element, "y", out.y);
      ReadPart(element, "z", out.z);
    } else if constexpr (std::is_same_v<T, Engine::Color>) {
      ReadPart(element, "r", out.r);
      ReadPart(element, "g", out.g);
      ReadPart(element, "b", out.b);
      ReadPart(element, "a", out.a);
    } else if constexpr (IsStdVector<T>::value) {
      using Item = typename T::value_type;
      const std::string itemName = XmlTypeName<Item>();
      out.clear();
      for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (itemName != child.name())
          XmlBadText(child.name(), element.name(), "list items named " + itemName);
        Item item{};
        XmlCodec<Item>::Read(child, item);
        out.push_back(std::move(item));
      }
    } else if constexpr (std::is_base_of_v<SerializedDictionaryTag, T>) {
      static_assert(k_XmlUnsupported<T>, "dictionaries have no XML form");
    } else if constexpr (DescribedRecord<T>) {
      XmlFieldReader<T> reader(out, element);
      T::Describe(reader);
    } else {
      static_assert(k_XmlUnsupported<T>, "no XML form for this type (give it a Describe, or use a supported type)");
    }
  }

 private:
  static void ReadPart(pugi::xml_node element, const char* name, float& out) {
    if (const pugi::xml_node child = element.child(name)) XmlCodec<float>::Read(child, out);
  }
};

template <class T>
std::string XmlTypeName() {
  if constexpr (requires { T::k_XmlName; }) {
    return std::string(T::k_XmlName);
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_integral_v<T>) {
    constexpr bool s = std::is_signed_v<T>;
    if constexpr (sizeof(T) == 1) return s ? "byte" : "unsignedByte";
    else if constexpr (sizeof(T) == 2) return s ? "short" : "unsignedShort";
    else if constexpr (sizeof(T) == 4) return s ? "int" : "unsignedInt";
    else return s ? "long" : "unsignedLong";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, Guid>) {
    return "guid";
  } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
    return "Vector2";
  } else if constexpr (std::is_same_v<T, Engine::Vector3>) {
    return "Vector3";
  } else if constexpr (std::is_same_v<T, Engine::Color>) {
    return "Color";
  } else if constexpr (IsStdVector<T>::value) {
    return XmlListName(XmlTypeName<typename T::value_type>());
  } else {
    return XmlFallbackTypeName(typeid(T));
  }
}

}  // namespace BrevikSDKSlim::detail
