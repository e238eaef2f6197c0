#pragma once
// The runtime's settings assets (ScriptableObject): read from JSON files under
// content/assets through the registry (the file's "type" names the asset type,
// its other keys the fields), or added in code; the catalogue owns them, in the
// order they were loaded or added. A file is read once: loading it again finds
// the asset already loaded, and the files each type's first use reads to find
// its type come from the runtime's content file cache (ContentFiles.h) when
// read again.
//
//   auto* settings = static_cast<GameSettings*>(runtime.LoadAsset("GameSettings"));
//   std::vector<GameConfig*> configs = runtime.LoadAllAssets<GameConfig>();
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentFiles.h"
#include "engine/core/ScriptableObject.h"

namespace Engine {

class AssetCatalogue {
 public:
  AssetCatalogue(std::filesystem::path assetsDir, ContentFileCache& files)
      : m_AssetsDir(std::move(assetsDir)), m_Files(files) {}
  AssetCatalogue(const AssetCatalogue&) = delete;
  AssetCatalogue& operator=(const AssetCatalogue&) = delete;

  // Every loaded asset of a type; with none loaded, first loads every asset of
  // that type found under content/assets/<folder> (in file path order).
  template <class T>
  std::vector<T*> LoadAll(const std::string& folder = "") {
    LoadMatching(folder, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    return Loaded<T>();
  }
  template <class T>
  std::vector<T*> Loaded() const {
    std::vector<T*> out;
    for (const auto& asset : m_Assets)
      if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
    return out;
  }
  // Loads one asset file (relative to content/assets, without ".json"); the
  // asset is named after the file. DataError for a missing, broken or unknown file.
  ScriptableObject* Load(const std::string& path);
  // The first asset of the name, or null.
  ScriptableObject* Find(const std::string& name) const;
  // Adds an asset made in code (tests, stand-ins).
  ScriptableObject* Add(std::unique_ptr<ScriptableObject> asset);
  // Deletes an asset (DestroyImmediate or the frame's flush).
  void Remove(const ScriptableObject* asset);

 private:
  // With no loaded asset matching, loads the files under the folder whose type makes one that matches.
  void LoadMatching(const std::string& folder, const std::function<bool(const Object&)>& match);

  std::filesystem::path m_AssetsDir;
  ContentFileCache& m_Files;
  std::vector<std::unique_ptr<ScriptableObject>> m_Assets;
  std::vector<std::string> m_LoadedFiles;  // normalised paths given to Load
};

}  // namespace Engine
