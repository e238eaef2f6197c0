#pragma once
// ObjectExtensions::Clone, the deep copy through the XML helpers. Kept apart
// from SmallExtensions.h because the XML helpers include that header.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "src/foundation/SerializationXml.h"
#include "src/foundation/SmallExtensions.h"

namespace BrevikSDKSlim {

template <class T>
  requires(!std::is_pointer_v<T>)
T ObjectExtensions::Clone(const T& item) {
  const std::optional<std::string> xml = XMLSerializationExtensions::XMLSerialize_ToString(item);
  // Nothing written means the item equals T's default, which is what reading
  // nothing back gives.
  if (!xml) return T{};
  std::optional<T> copy = XMLSerializationExtensions::XMLDeserialize_ToObject<T>(std::string_view(*xml));
  return copy ? std::move(*copy) : T{};
}

template <class T>
std::optional<T> ObjectExtensions::Clone(const T* item) {
  if (item == nullptr) return std::nullopt;
  return Clone(*item);
}

}  // namespace BrevikSDKSlim
