/*
 * Checks a content folder step by step and throws a DataError at the first fault. CheckContent
 * makes sure the folders and the build list are there, checks the list's shape, loads each
 * settings asset and then checks each listed scene. The assets are loaded into the given runtime
 * itself, and files are read through its content file cache.
 */
#include "engine/core/ContentCheck.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/ContentLimits.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

constexpr const char* k_KeyIndex = "keys.json";

void RequireFolder(const std::filesystem::path& folder, const char* what) {
  // With an error code the query does not throw; a path that cannot be examined is reported as
  // missing, with the DataError naming it.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw DataError(folder.string() + ": no such folder (" + what + ")");
}

void RequireFile(const std::filesystem::path& file, const char* what) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw DataError(file.string() + ": no such file (" + what + ")");
}

void CheckKeyIndex(ContentFileCache& files, const std::filesystem::path& file) {
  const std::shared_ptr<const Json> read = files.Read(file);
  const Json& index = *read;
  if (!index.is_object()) throw DataError(file.string() + ": expected an object of asset keys and file paths");
  // Only the value's type is checked, not whether the path leads to a file.
  for (const auto& [key, value] : index.items())
    if (!value.is_string()) throw DataError(file.string() + ": " + QuotePrefix(key) + ": expected a file path string");
}

}  // namespace

void CheckContentFolder(const std::filesystem::path& contentDir) { RequireFolder(contentDir, "the content folder"); }

void CheckContent(Runtime& runtime) {
  const std::filesystem::path& content = runtime.contentDir();
  CheckContentFolder(content);
  RequireFolder(content / "scenes", "the scenes");
  RequireFile(content / "scenes" / "build.json", "the scenes by build index");
  RequireFolder(content / "assets", "the settings assets");

  const auto buildList = content / "scenes" / "build.json";
  // Held to the end of the function, because list and scenes point into it.
  const std::shared_ptr<const Json> read = runtime.contentFiles().Read(buildList);
  const Json& list = *read;
  // A list that is not an object also gives end(), so one test covers a wrong top level and a
  // missing key.
  const auto scenes = list.is_object() ? list.find("scenes") : list.end();
  if (scenes == list.end() || !scenes->is_array())
    throw DataError(buildList.string() + ": expected {\"scenes\": [scene names]}");
  // All names are checked before any is used, so the string reads in the last loop cannot fail.
  for (std::size_t i = 0; i < scenes->size(); ++i)
    if (!(*scenes)[i].is_string())
      throw DataError(buildList.string() + ": scenes[" + std::to_string(i) + "]: expected a scene name");

  // Settings assets first: scenes refer to them ("asset:Name").
  const auto assets = content / "assets";
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // An unreadable folder must not pass for an empty one.
  if (ec) throw DataError(assets.string() + ": cannot list the folder: " + ec.message());
  // Sorted so that, with several faulty files, the same one is reported each time.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // The key index has no asset type, so it gets its own check. Only the one directly under
    // assets is meant; a "keys.json" in a subfolder is loaded as an asset.
    if (file == assets / k_KeyIndex) {
      CheckKeyIndex(runtime.contentFiles(), file);
      continue;
    }
    // Listed under the assets folder: the path below it is read off the path.
    runtime.LoadAsset(file.lexically_relative(assets).replace_extension().string());
  }

  for (const auto& name : *scenes) {
    const auto file = content / "scenes" / (name.get<std::string>() + ".json");
    runtime.CheckSceneFile(file);
  }
}

}  // namespace Engine
