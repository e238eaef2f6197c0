#pragma once
// Small helpers on the engine's vectors, colours and scene objects, and the
// two conversions between text and the bytes it is stored as (UTF-8 behind
// the byte-order mark EF BB BF, the mark dropped again on reading).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "src/foundation/SerializationTypes.h"

namespace BrevikSDKSlim {

class EngineExtensions {
 public:
  EngineExtensions() = delete;

  // "x, y, z", each number in the shortest text that reads back as the same
  // float ("1.5, -0.1, 3").
  static std::string ToV3String(const Engine::Vector3& v);
  // (x, 0, z).
  static Engine::Vector3 ZeroY(const Engine::Vector3& v);
  // (first.x, second.y, first.z): the first vector at the second's height, for
  // turning toward a point without tilting.
  static Engine::Vector3 RotateAroundY(const Engine::Vector3& i_First, const Engine::Vector3& i_Second);
  // The names from the root down, joined by " > " ("Hub > Ads"); "" for no object.
  static std::string ToStringParentHierarchy(const Engine::GameObject* go);
  // The built-in settings asset of type T at the path (under content/assets,
  // without ".json"), or null: for a missing or unreadable file, an asset of
  // another type, and a path that is absolute or climbs out with "..".
  // errorOnNull only chose a debug message, which the shipped app never writes.
  template <class T>
  static T* LoadFromResources(const std::string& resourcePath, bool errorOnNull = true) {
    (void)errorOnNull;
    if (!IsResourcePath(resourcePath)) return nullptr;
    try {
      return dynamic_cast<T*>(Engine::Runtime::Current().LoadAsset(resourcePath));
    } catch (const Engine::DataError&) {
      return nullptr;
    }
  }
  // Null for empty text; else EF BB BF followed by the text's UTF-8 bytes.
  static Bytes EngineStringToBytes(const std::string& source);
  static Bytes EngineStringToBytes(const std::string* source) {
    return source != nullptr ? EngineStringToBytes(*source) : Bytes();
  }
  // "" for no bytes; else the bytes as UTF-8 text, a leading byte-order mark dropped.
  static std::string EngineBytesToString(ByteView source);
  static std::string EngineBytesToString(const Bytes* source) {
    return source != nullptr ? EngineBytesToString(ByteView(*source)) : std::string();
  }
  static Engine::Color WithAlpha(Engine::Color color, float alpha);
  // A new list holding the converter's result for each element, in order.
  template <class In, class Out>
  static std::vector<Out> EngineConvertAll(const std::vector<In>& input, const std::function<Out(const In&)>& converter) {
    std::vector<Out> output;
    output.reserve(input.size());
    for (const In& element : input) output.push_back(converter(element));
    return output;
  }

  // A relative path that stays inside the assets folder.
  static bool IsResourcePath(const std::string& path);
};

}  // namespace BrevikSDKSlim
