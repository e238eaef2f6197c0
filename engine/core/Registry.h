#pragma once
// The one registry of component and asset types. Each type registers its name,
// its fields (so scene and asset JSON can set them, references to other objects
// included) and its methods that can be invoked by name.
//
//   class Lamp : public Engine::MonoBehaviour {
//    public:
//     template <class S> static void Describe(S& s) {
//       s.Field("Intensity", &Lamp::Intensity);
//       s.Field("Target", &Lamp::Target);          // Ref<T>: a path in the scene
//       s.Method("TurnOn", &Lamp::TurnOn);          // Invoke("TurnOn", 1.0f)
//     }
//   };
//   Engine::Registry::Get().Component<Lamp>("Lamp");
//
// A derived type's Describe calls its base's Describe first. Plain serialisable
// records (not objects) describe their fields the same way and are read as nested
// JSON objects.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DeferredStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptableObject.h"
#include "engine/math/Math.h"

namespace Engine {

class Scene;

using Json = nlohmann::json;

// Raised for scene or asset data that cannot be applied.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a field reader needs besides its JSON value: the scene being built (for
// references by path, which are resolved once every object exists).
class LoadContext {
 public:
  explicit LoadContext(Scene* scene) : m_Scene(scene) {}
  Scene* scene() const { return m_Scene; }
  // Where the value being read sits ("Board/Cell: Game.Cell.Target"). A deferred
  // reference keeps it, so an error found once every object exists still names
  // its object and field.
  const std::string& where() const { return m_Where; }
  void setWhere(std::string where) { m_Where = std::move(where); }
  // A field read inside another appends to where() and takes it back to its
  // length before, so the text grows in place instead of being copied per field.
  std::size_t whereLength() const { return m_Where.size(); }
  void AppendWhere(std::string_view part) { m_Where.append(part); }
  void TrimWhere(std::size_t length) { m_Where.resize(length); }
  // Runs `resolve` at ResolveDeferred, in the order deferred; an error it
  // throws is named after where() as it is now.
  void Defer(DeferredStep resolve) {
    if (m_Deferred.empty() || m_Deferred.back().steps.size() == k_DeferredBlock) AddDeferredBlock();
    DeferredBlock& block = m_Deferred.back();
    block.steps.push_back(Deferred{block.where.size(), m_Where.size(), std::move(resolve)});
    block.where.append(m_Where);
  }
  void ResolveDeferred();
  // The scene object at a path from the scene root. Throws DataError when none is.
  GameObject* LookupObject(const std::string& path) const;
  // A loaded settings asset by name ("asset:Name" in data). Throws DataError when none is.
  ScriptableObject* LookupAsset(const std::string& name) const;

 private:
  // The where() of a deferred step is kept as a span of its block's text, so a
  // deferred field costs no string of its own.
  struct Deferred {
    std::size_t whereBegin;
    std::size_t whereSize;
    DeferredStep resolve;
  };
  // Steps are kept in blocks of a fixed count, each with room made once: a
  // scene of a few hundred widgets defers over a thousand steps, and one array
  // doubled that far is copied a dozen times into fresh memory each build.
  struct DeferredBlock {
    std::vector<Deferred> steps;
    std::string where;  // the where() texts of its steps, one after another
  };
  static constexpr std::size_t k_DeferredBlock = 128;
  static constexpr std::size_t k_WhereRoom = 64;  // a typical where() text
  void AddDeferredBlock();

  Scene* m_Scene;
  std::string m_Where;
  std::vector<DeferredBlock> m_Deferred;
};

template <class T>
struct FieldCodec;

// The value in double quotes, cut to its first ContentLimits::k_QuotedPrefix
// characters (with "..." and its length) when it is longer: what a message quotes.
std::string QuotePrefix(std::string_view value);
// A number as a message shows it: "86400", "0.5", "1e+308".
std::string FormatNumber(double value);
// Joins a field's path with what an inner reader said: the inner text either
// goes on the path (".name: ..." or "[2]: ...") or follows it (": ...").
inline std::string KeyPath(const std::string& path, const std::string& inner) {
  if (!inner.empty() && (inner.front() == '.' || inner.front() == '[')) return path + inner;
  if (!inner.empty() && inner.front() == ':') return path + inner;
  return path + ": " + inner;
}

// Fields and methods of one type T.
template <class T>
class Schema {
 public:
  using Reader = std::function<void(T&, const Json&, LoadContext&)>;

  template <class M, class C>
  Schema& Field(const std::string& name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    M T::*own = member;
    m_Fields[name] = [own](T& object, const Json& value, LoadContext& ctx) {
      FieldCodec<M>::Read(value, object.*own, ctx);
    };
    return *this;
  }
  // A number field whose meaning bounds it more tightly than its type does
  // (a countdown in seconds, a star requirement); a value outside is an error.
  //   s.Field("timer", &Room::timer, 0, 86400);
  template <class M, class C>
  Schema& Field(const std::string& name, M C::*member, double min, double max) {
    static_assert(std::is_base_of_v<C, T> && std::is_arithmetic_v<M>);
    M T::*own = member;
    m_Fields[name] = [own, min, max](T& object, const Json& value, LoadContext& ctx) {
      M read{};
      FieldCodec<M>::Read(value, read, ctx);
      if (!(static_cast<double>(read) >= min && static_cast<double>(read) <= max))
        throw DataError("expected a number in " + FormatNumber(min) + ".." + FormatNumber(max) + ", not " +
                        value.dump());
      object.*own = read;
    };
    return *this;
  }
  // A field read through a setter (for properties that do more than store).
  // The setter runs once references are resolved (they may point at objects
  // further on in the data), so the value is kept until then.
  template <class V>
  Schema& Property(const std::string& name, std::function<void(T&, V)> setter) {
    // The reader owns the setter; the deferred step, resolved while the schema
    // (a static) lives, only points at it and carries the value read.
    auto shared = std::make_shared<const std::function<void(T&, V)>>(std::move(setter));
    m_Fields[name] = [shared](T& object, const Json& value, LoadContext& ctx) {
      const std::function<void(T&, V)>* set = shared.get();
      if constexpr (ReadsInPlace<V>()) {
        V v{};
        FieldCodec<V>::Read(value, v, ctx);
        ctx.Defer([set, &object, v = std::move(v)]() mutable { (*set)(object, std::move(v)); });
      } else {
        // The reader of a reference (or of a record holding one) defers its
        // own step writing into the value, which must stay where it is until then.
        auto v = std::make_shared<V>();
        FieldCodec<V>::Read(value, *v, ctx);
        ctx.Defer([set, &object, v] { (*set)(object, std::move(*v)); });
      }
    };
    return *this;
  }
  template <class C>
  Schema& Method(const std::string& name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    m_Methods[name] = [method](T& object) { (object.*method)(); };
    return *this;
  }

  // Whether a value of type V is read whole at once (its reader defers nothing
  // that writes into it later), so it may move once read.
  template <class V>
  static constexpr bool ReadsInPlace() {
    return std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, std::string> ||
           std::is_same_v<V, Json> || std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
           std::is_same_v<V, Color>;
  }

  // Applies every key of a JSON object that names a field; unknown keys are an error.
  // A record's fields (typeName empty) are named after the field that holds
  // the record: "LevelRoom.unlockRoom.isUnlock: expected true or false".
  void Apply(T& object, const Json& data, LoadContext& ctx, const std::string& typeName) const {
    if (!data.is_object()) throw DataError(typeName + (typeName.empty() ? "" : ": ") + "expected an object, not " + data.type_name());
    for (const auto& [key, value] : data.items()) {
      if (!typeName.empty() && (key == "type" || key == "enabled")) continue;
      // "Type.key", or ".key" for a record's field: made only for a message.
      const auto field = [&typeName, &key = key] { return typeName.empty() ? "." + key : typeName + "." + key; };
      auto it = m_Fields.find(key);
      if (it == m_Fields.end())
        throw DataError(KeyPath(field(), ": no field named " + QuotePrefix(key) + FieldList()));
      const std::size_t outer = ctx.whereLength();
      if (!typeName.empty()) {
        if (outer != 0) ctx.AppendWhere(": ");
        ctx.AppendWhere(typeName);
      }
      ctx.AppendWhere(".");
      ctx.AppendWhere(key);
      try {
        it->second(object, value, ctx);
      } catch (const DataError& e) {
        throw DataError(KeyPath(field(), e.what()));
      } catch (const Json::exception& e) {
        throw DataError(KeyPath(field(), std::string(": ") + e.what()));
      }
      ctx.TrimWhere(outer);
    }
  }
  // The names of the fields, sorted, for messages.
  std::vector<std::string> FieldNames() const {
    std::vector<std::string> names;
    for (const auto& [name, reader] : m_Fields) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::function<void(T&)>* FindMethod(const std::string& name) const {
    auto it = m_Methods.find(name);
    return it == m_Methods.end() ? nullptr : &it->second;
  }

  // The schema of T, built once from T::Describe.
  static const Schema& Of() {
    static const Schema schema = [] {
      Schema s;
      if constexpr (requires { T::Describe(s); }) T::Describe(s);
      return s;
    }();
    return schema;
  }

 private:
  // " (the fields are a, b, c)", or " (it has no fields)".
  std::string FieldList() const {
    std::string list;
    for (const std::string& name : FieldNames()) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? " (it has no fields)" : " (the fields are " + list + ")";
  }

  std::unordered_map<std::string, Reader> m_Fields;
  std::unordered_map<std::string, std::function<void(T&)>> m_Methods;
};

// A registered type, with type-erased access to its schema.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isBehaviour = false;  // a component with an enabled switch (derives from Behaviour)
  std::function<Component*(GameObject&)> addTo;          // components
  std::function<std::unique_ptr<ScriptableObject>()> create;  // assets
  std::function<void(Object&, const Json&, LoadContext&)> apply;
  std::function<bool(Object&, const std::string&)> invoke;  // false when no such method
  std::function<bool(const Object&)> isInstance;
};

class Registry {
 public:
  static Registry& Get();

  template <class T>
  void Component(const std::string& name) {
    TypeInfo info = Common<T>(name);
    info.isComponent = true;
    info.isBehaviour = std::is_base_of_v<Behaviour, T>;
    info.addTo = [](GameObject& go) -> Engine::Component* { return AddTo<T>(go); };
    Add(std::move(info));
  }
  template <class T>
  void Asset(const std::string& name) {
    TypeInfo info = Common<T>(name);
    info.create = [] { return std::unique_ptr<ScriptableObject>(new T()); };
    Add(std::move(info));
  }

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered name of a type, else its C++ name with "::" written as ".".
  std::string NameOf(std::type_index type) const;
  // Calls a method registered by name on an object of a registered type.
  bool InvokeMethod(Object& object, const std::string& method) const;

 private:
  template <class T>
  static Engine::Component* AddTo(GameObject& go);

  template <class T>
  static TypeInfo Common(const std::string& name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.apply = [name](Object& o, const Json& data, LoadContext& ctx) {
      Schema<T>::Of().Apply(static_cast<T&>(o), data, ctx, name);
    };
    info.invoke = [](Object& o, const std::string& method) {
      auto* fn = Schema<T>::Of().FindMethod(method);
      if (fn == nullptr) return false;
      (*fn)(static_cast<T&>(o));
      return true;
    };
    info.isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    return info;
  }
  void Add(TypeInfo info);

  std::unordered_map<std::string, TypeInfo> m_ByName;  // nodes stay put: Find hands out pointers
  std::unordered_map<std::type_index, std::string> m_NameByType;
};

// ---- Field readers -------------------------------------------------------

template <class T>
struct FieldCodec {
  static void Read(const Json& value, T& out, LoadContext& ctx) {
    if constexpr (std::is_enum_v<T>) {
      if (!value.is_number_integer()) throw DataError(std::string("expected an integer for an enumeration, not ") + value.type_name());
      out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) throw DataError(std::string("expected true or false, not ") + value.type_name());
      out = value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      out = ReadInteger<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!value.is_number()) throw DataError(std::string("expected a number, not ") + value.type_name());
      const double read = value.get<double>();
      // Converting a double outside the field's range is undefined behaviour, so it is refused first.
      if (!std::isfinite(read) || std::fabs(read) > static_cast<double>(std::numeric_limits<T>::max()))
        throw DataError("expected a finite number within the field's range, not " + value.dump());
      out = static_cast<T>(read);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) throw DataError(std::string("expected a string, not ") + value.type_name());
      out = value.get<std::string>();
    } else {
      static_assert(requires { Schema<T>::Of(); }, "no reader for this field type");
      Schema<T>::Of().Apply(out, value, ctx, "");
    }
  }

  // An integer of the field's type: a whole number written as such (or as a
  // whole floating-point number) inside the type's range.
  template <class I>
  static I ReadInteger(const Json& value) {
    // The type's range as a message gives it, made only for a message.
    const auto range = [] {
      return std::to_string(std::numeric_limits<I>::min()) + ".." + std::to_string(std::numeric_limits<I>::max());
    };
    if (value.is_number_unsigned()) {
      const auto read = value.get<std::uint64_t>();
      if (read > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        throw DataError("expected an integer in " + range() + ", not " + value.dump());
      return static_cast<I>(read);
    }
    if (value.is_number_integer()) {
      const auto read = value.get<std::int64_t>();
      if (read < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
          (read > 0 && static_cast<std::uint64_t>(read) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
        throw DataError("expected an integer in " + range() + ", not " + value.dump());
      return static_cast<I>(read);
    }
    if (value.is_number_float()) {
      const double read = value.get<double>();
      // The upper bound is the first power of two past the type's maximum: the
      // maximum itself may not be a double (2^63 - 1 rounds up to 2^63).
      if (!(read >= static_cast<double>(std::numeric_limits<I>::min()) &&
            read < std::ldexp(1.0, std::numeric_limits<I>::digits)) ||
          read != std::floor(read))
        throw DataError("expected an integer in " + range() + ", not " + value.dump());
      return static_cast<I>(read);
    }
    throw DataError(std::string("expected an integer, not ") + value.type_name());
  }
};

template <class T>
Engine::Component* Registry::AddTo(GameObject& go) {
  return go.AddComponent<T>();
}

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& value, std::vector<T>& out, LoadContext& ctx) {
    if (!value.is_array()) throw DataError("expected an array");
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      try {
        FieldCodec<T>::Read(value[i], out[i], ctx);
      } catch (const DataError& e) {
        throw DataError(KeyPath("[" + std::to_string(i) + "]", e.what()));
      }
    }
  }
};

// Raw JSON, kept as written (object templates are JSON object descriptions).
template <>
struct FieldCodec<Json> {
  static void Read(const Json& value, Json& out, LoadContext&) { out = value; }
};

template <>
struct FieldCodec<Vector2> {
  static void Read(const Json& value, Vector2& out, LoadContext&);
};
template <>
struct FieldCodec<Vector3> {
  static void Read(const Json& value, Vector3& out, LoadContext&);
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& value, Color& out, LoadContext&);
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& value, Ref<T>& out, LoadContext& ctx) {
    if (value.is_null()) {
      out.reset();
      return;
    }
    if (!value.is_string()) throw DataError("expected a reference path");
    Ref<T>* target = &out;
    std::string path = value.get<std::string>();
    ctx.Defer([target, path, &ctx] {
      T* typed = nullptr;
      if constexpr (std::is_base_of_v<ScriptableObject, T>) {
        const std::string prefix = "asset:";
        if (path.rfind(prefix, 0) != 0) throw DataError(QuotePrefix(path) + " does not name an asset (\"asset:Name\")");
        typed = dynamic_cast<T*>(ctx.LookupAsset(path.substr(prefix.size())));
      } else if constexpr (std::is_same_v<T, GameObject>) {
        typed = ctx.LookupObject(path);
      } else {
        typed = ctx.LookupObject(path)->template GetComponent<T>();
      }
      if (typed == nullptr) throw DataError(QuotePrefix(path) + " has no object of the referenced type");
      *target = typed;
    });
  }
};

}  // namespace Engine
