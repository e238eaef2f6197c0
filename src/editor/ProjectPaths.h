#pragma once
// Where a project's files are: the project folder holds the data folder
// "Assets", which holds everything the editor tools touch. A path a user or an
// editor control gives is resolved inside the data folder and refused when it
// would reach outside it or name the data folder itself.
#include <filesystem>
#include <string_view>

namespace BrevikSDKSlim {

inline constexpr std::string_view k_DataFolderName = "Assets";
// The Android manifest's place below the data folder.
inline constexpr std::string_view k_AndroidManifestPath = "Plugins/Android/AndroidManifest.xml";

// i_ProjectFolder / "Assets".
std::filesystem::path DataFolderOf(const std::filesystem::path& i_ProjectFolder);

// The project folder of a data folder: the data folder without its last path
// element when that element is "Assets"; otherwise the data folder itself.
// An "Assets" elsewhere in the path is part of the project's own path.
std::filesystem::path ProjectFolderOf(const std::filesystem::path& i_DataFolder);

// The path i_Path names inside i_DataFolder. i_Path is relative to the data
// folder, with or without a leading "/" ("/Plugins/x" and "Plugins/x" are the
// same file). Throws EditorInputError when i_Path is empty, names the data
// folder itself ("", "/", ".", "a/.."), climbs out of it (".."), or when a
// folder on the way is a link leading outside it. The last element may be a
// link: it is the link that is named, not what it points to.
std::filesystem::path ResolveInDataFolder(const std::filesystem::path& i_DataFolder, std::string_view i_Path);

// Whether i_Inner is i_Outer or lies below it, judged on the real paths
// (links followed, missing tails compared as written).
bool IsSameOrInside(const std::filesystem::path& i_Inner, const std::filesystem::path& i_Outer);

}  // namespace BrevikSDKSlim
