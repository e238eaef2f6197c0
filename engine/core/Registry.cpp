/*
 * Implements the two maps that lead from a name or a C++ type to its TypeInfo, and the second
 * phase of loading, in which deferred steps run. Field readers queue steps in LoadContext while
 * data is read; ResolveDeferred then runs them in order, and reference steps call LookupObject or
 * LookupAsset from there. The readers for vectors and colours finish at once and defer nothing.
 */
#include "engine/core/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/core/ContentLimits.h"
#include "engine/core/Runtime.h"

namespace Engine {

std::string QuotePrefix(std::string_view value) {
  if (value.size() <= ContentLimits::k_QuotedPrefix) return "\"" + std::string(value) + "\"";
  return "\"" + std::string(value.substr(0, ContentLimits::k_QuotedPrefix)) + "...\" (" +
         std::to_string(value.size()) + " characters)";
}

// The stream's default precision keeps six significant digits, so 1234567 comes out as
// "1.23457e+06".
std::string FormatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

// Registering a name again overwrites its entry in place, so pointers Find gave out earlier then
// show the new contents. A type registered under two names is found by either, but a lookup by
// type gives the later one.
void Registry::Add(TypeInfo info) {
  m_NameByType[info.type] = info.name;
  m_ByName[info.name] = std::move(info);
}

const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = m_ByName.find(name);
  return it == m_ByName.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = m_NameByType.find(type);
  return it == m_NameByType.end() ? nullptr : Find(it->second);
}

std::string Registry::NameOf(std::type_index type) const {
  if (auto it = m_NameByType.find(type); it != m_NameByType.end()) return it->second;
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. The buffer
  // must outlive the view `full` taken of it below.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
  const std::string_view full = status == 0 && demangled ? demangled.get() : type.name();
  // Copied into a fresh string, "::" becoming ".", instead of replacing in place: at -O3
  // GCC 12 reports a false -Wrestrict overlap inside std::string::replace for the in-place form.
  std::string name;
  name.reserve(full.size());
  for (std::size_t at = 0; at < full.size(); ++at) {
    // At the last character substr yields just one character, so the test needs no bounds check.
    if (full.substr(at, 2) == "::") {
      name += '.';
      ++at;
    } else {
      name += full[at];
    }
  }
  return name;
}

bool Registry::InvokeMethod(Object& object, const std::string& method) const {
  // typeid gives the object's dynamic type, and the match is exact: an unregistered subclass of a
  // registered type yields false, as an unknown method does.
  const TypeInfo* info = Find(typeid(object));
  return info != nullptr && info->invoke(object, method);
}

void LoadContext::AddDeferredBlock() {
  DeferredBlock& block = m_Deferred.emplace_back();
  block.steps.reserve(k_DeferredBlock);
  block.where.reserve(k_DeferredBlock * k_WhereRoom);
}

void LoadContext::ResolveDeferred() {
  // Indexed afresh for every step: a step that defers another may add a block
  // (and move the blocks) under it.
  for (std::size_t b = 0; b < m_Deferred.size(); ++b) {
    for (std::size_t i = 0; i < m_Deferred[b].steps.size(); ++i) {
      Deferred& entry = m_Deferred[b].steps[i];
      // The span is copied and the step moved out before it runs, because a step that defers
      // another can reallocate the storage `entry` refers to.
      const std::size_t whereBegin = entry.whereBegin;
      const std::size_t whereSize = entry.whereSize;
      DeferredStep step = std::move(entry.resolve);
      try {
        step();
      } catch (const std::exception& e) {
        const std::string_view where = std::string_view(m_Deferred[b].where).substr(whereBegin, whereSize);
        // The message owns its text, so it survives the clear() that frees the block `where`
        // views.
        DataError error(where.empty() ? std::string(e.what()) : std::string(where) + ": " + e.what());
        // What failed ends the resolution: the steps left are dropped, not run by a later call.
        m_Deferred.clear();
        throw error;
      }
    }
  }
  m_Deferred.clear();
}

GameObject* LoadContext::LookupObject(const std::string& path) const {
  GameObject* found = m_Scene != nullptr ? m_Scene->FindByPath(path) : nullptr;
  if (found == nullptr) throw DataError("no object at " + QuotePrefix(path));
  return found;
}

ScriptableObject* LoadContext::LookupAsset(const std::string& name) const {
  Runtime& runtime = Runtime::Current();
  ScriptableObject* found = runtime.FindAsset(name);
  if (found == nullptr) found = runtime.LoadAsset(name);
  return found;
}

namespace {

template <int N, class V>
void ReadVector(const Json& value, V& out) {
  // The size must be exactly N, but elements are stored as they are checked, so a bad later one
  // throws with the earlier ones already written.
  if (!value.is_array() || value.size() != N) throw DataError("expected an array of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    if (!value[static_cast<std::size_t>(i)].is_number()) throw DataError("expected numbers");
    out[i] = value[static_cast<std::size_t>(i)].get<float>();
  }
}

}  // namespace

void FieldCodec<Vector2>::Read(const Json& value, Vector2& out, LoadContext&) { ReadVector<2>(value, out); }
void FieldCodec<Vector3>::Read(const Json& value, Vector3& out, LoadContext&) { ReadVector<3>(value, out); }
void FieldCodec<Color>::Read(const Json& value, Color& out, LoadContext&) {
  Vector4 v(0, 0, 0, 1);
  // Three numbers get alpha 1: [1, 0.5, 0] gives (1, 0.5, 0, 1). Reading into locals leaves `out`
  // untouched on error.
  if (value.is_array() && value.size() == 3) {
    Vector3 rgb;
    ReadVector<3>(value, rgb);
    v = Vector4(rgb, 1);
  } else {
    ReadVector<4>(value, v);
  }
  out = Color{v.x, v.y, v.z, v.w};
}

}  // namespace Engine
