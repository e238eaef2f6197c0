/*
 * Builds settings assets from JSON files and owns them. MakeAsset turns one file's data into an
 * asset through the registry; Load does this for a named file, LoadMatching for the files whose
 * type a predicate accepts. Both note the file's normalised path in m_LoadedFiles, so that neither
 * builds the same file twice.
 */
#include "engine/core/AssetCatalogue.h"

#include <algorithm>

#include "engine/core/Registry.h"

namespace Engine {

ScriptableObject* AssetCatalogue::Add(std::unique_ptr<ScriptableObject> asset) {
  // The vector may move its pointers as it grows, but the assets stay put, so the returned address
  // holds until the asset is removed.
  m_Assets.push_back(std::move(asset));
  return m_Assets.back().get();
}

ScriptableObject* AssetCatalogue::Find(const std::string& name) const {
  for (const auto& asset : m_Assets)
    if (asset->name() == name) return asset.get();
  return nullptr;
}

void AssetCatalogue::Remove(const ScriptableObject* asset) {
  std::erase_if(m_Assets, [&](const auto& a) { return a.get() == asset; });
}

namespace {

// The asset a settings file's data describes, named after the file.
std::unique_ptr<ScriptableObject> MakeAsset(const std::filesystem::path& file, const Json& data) {
  if (!data.is_object()) throw DataError(file.string() + ": expected a JSON object, not " + data.type_name());
  const auto typeIt = data.find("type");
  if (typeIt != data.end() && !typeIt->is_string())
    throw DataError(file.string() + ": \"type\" must be the asset type's name, not " + typeIt->type_name());
  const std::string type = typeIt != data.end() ? typeIt->get<std::string>() : std::string();
  const TypeInfo* info = Registry::Get().Find(type);
  if (info == nullptr || !info->create) throw DataError(file.string() + ": unknown asset type \"" + type + "\"");
  std::unique_ptr<ScriptableObject> asset = info->create();
  // Only the last part without its extension: "ads/Main.json" gives "Main".
  asset->setName(file.stem().string());
  LoadContext ctx(nullptr);
  // Errors from applying the fields or resolving what was deferred come out as a DataError that
  // names the file.
  try {
    info->apply(*asset, data, ctx);
    ctx.ResolveDeferred();
  } catch (const std::exception& e) {
    throw DataError(file.string() + ": " + e.what());
  }
  return asset;
}

}  // namespace

ScriptableObject* AssetCatalogue::Load(const std::string& path) {
  // Different spellings share one key: "ads/../Main" and "Main" both give "Main".
  const std::string key = std::filesystem::path(path).lexically_normal().string();
  if (std::find(m_LoadedFiles.begin(), m_LoadedFiles.end(), key) != m_LoadedFiles.end())
    return Find(std::filesystem::path(path).filename().string());
  const auto file = m_AssetsDir / (path + ".json");
  std::unique_ptr<ScriptableObject> asset = MakeAsset(file, *m_Files.Read(file));
  // Noted only once the asset is built, so a file that failed is tried again on the next call.
  m_LoadedFiles.push_back(key);
  return Add(std::move(asset));
}

void AssetCatalogue::LoadMatching(const std::string& folder, const std::function<bool(const Object&)>& match) {
  // One matching asset, even one added in code, is enough to skip the folder search.
  for (const auto& asset : m_Assets)
    if (match(*asset)) return;
  const auto dir = m_AssetsDir / folder;
  std::error_code ec;
  // A missing folder loads nothing and is no error.
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory listing has no set order; sorting makes the load order the same on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // A file loaded already holds an asset the first loop found not matching.
    // The files were listed under the assets folder, so the path below it is
    // read off the path itself, without asking the file system.
    const auto relative = file.lexically_relative(m_AssetsDir).replace_extension();
    // The same form as Load's key: "ads/Main.json" below the assets folder gives "ads/Main".
    const std::string key = relative.lexically_normal().string();
    if (std::find(m_LoadedFiles.begin(), m_LoadedFiles.end(), key) != m_LoadedFiles.end()) continue;
    // This pointer keeps the parsed data alive while the reference below is in use.
    const std::shared_ptr<const Json> read = m_Files.Read(file);
    const Json& data = *read;
    const TypeInfo* info = Registry::Get().Find(data.value("type", std::string()));
    // Unlike Load, the search passes over a file of unknown type.
    if (info == nullptr || !info->create) continue;
    // The predicate needs an object to test, so a blank one of the file's type answers for it and
    // is then dropped.
    auto probe = info->create();
    if (!match(*probe)) continue;
    // The file is read once: its data makes the asset kept.
    std::unique_ptr<ScriptableObject> asset = MakeAsset(file, data);
    m_LoadedFiles.push_back(key);
    Add(std::move(asset));
  }
}

}  // namespace Engine
