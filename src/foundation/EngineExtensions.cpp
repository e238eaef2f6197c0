/*
 * Turns vectors, scene objects and text into other forms, and tests asset paths; no state is kept
 * between calls. Storing text puts a byte-order mark in front, and reading takes it off again, so
 * a round trip gives back the same text unless that text itself is just a mark-free empty string,
 * which is stored as no bytes.
 */
#include "src/foundation/EngineExtensions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>

#include "engine/core/Transform.h"

namespace BrevikSDKSlim {

namespace {

constexpr std::uint8_t k_Bom[] = {0xEF, 0xBB, 0xBF};

// The buffer has room for the longest shortest-form float, so the error code is not tested.
// to_chars ignores the locale, so the decimal separator stays a point.
void AppendShortest(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string EngineExtensions::ToV3String(const Engine::Vector3& v) {
  std::string text;
  AppendShortest(text, v.x);
  text += ", ";
  AppendShortest(text, v.y);
  text += ", ";
  AppendShortest(text, v.z);
  return text;
}

Engine::Vector3 EngineExtensions::ZeroY(const Engine::Vector3& v) { return {v.x, 0.0f, v.z}; }

Engine::Vector3 EngineExtensions::RotateAroundY(const Engine::Vector3& i_First, const Engine::Vector3& i_Second) {
  return {i_First.x, i_Second.y, i_First.z};
}

std::string EngineExtensions::ToStringParentHierarchy(const Engine::GameObject* go) {
  if (go == nullptr) return {};
  // Walked upward without recursion: the chain is as deep as the scene, and
  // scene depth is bounded by the content checks, not by this stack.
  std::vector<const Engine::GameObject*> chain;
  for (const Engine::GameObject* at = go; at != nullptr; at = at->parent()) chain.push_back(at);
  std::string path;
  // The chain was gathered from the object up to its root, so it is read backwards to put the root
  // first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += " > ";
    path += (*it)->name();
  }
  return path;
}

Bytes EngineExtensions::EngineStringToBytes(const std::string& source) {
  // Without this, empty text would be stored as a lone three-byte mark.
  if (source.empty()) return {};
  Bytes out(std::begin(k_Bom), std::end(k_Bom));
  out.insert(out.end(), source.begin(), source.end());
  return out;
}

std::string EngineExtensions::EngineBytesToString(ByteView source) {
  // The size test must come first, because the comparison reads three bytes of source.
  if (source.size() >= 3 && std::equal(std::begin(k_Bom), std::end(k_Bom), source.begin()))
    source = source.subspan(3);
  return std::string(reinterpret_cast<const char*>(source.data()), source.size());
}

Engine::Color EngineExtensions::WithAlpha(Engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

bool EngineExtensions::IsResourcePath(const std::string& path) {
  // An embedded zero byte would end the path early once it is handed on as a C string.
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole components are compared, so "a..b/c" passes, while "a/../b" is refused even though it
  // would resolve inside the folder.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace BrevikSDKSlim
