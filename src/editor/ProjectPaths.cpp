/*
 * Maps between a project folder and its data folder, and turns a path given by a user into one
 * confined to the data folder. ResolveInDataFolder first rejects bad paths by their text alone,
 * then asks IsSameOrInside about the real folders on disk, which catches links the text can't
 * show.
 */
#include "src/editor/ProjectPaths.h"

#include <string>
#include <system_error>

#include "src/editor/EditorErrors.h"

namespace BrevikSDKSlim {
namespace {

namespace fs = std::filesystem;

// weakly_canonical follows links in the part that exists and keeps the missing tail, so paths not
// yet created can be compared. On error the result is only normalised as text.
fs::path RealPath(const fs::path& i_Path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(fs::absolute(i_Path, ec), ec);
  if (ec) return fs::absolute(i_Path).lexically_normal();
  return real;
}

// Compares whole path elements, not characters: "/p/AssetsOld" does not start with "/p/Assets".
bool StartsWith(const fs::path& i_Path, const fs::path& i_Prefix) {
  auto p = i_Path.begin();
  for (auto q = i_Prefix.begin(); q != i_Prefix.end(); ++q, ++p) {
    if (q->empty()) continue;  // a trailing separator
    if (p == i_Path.end() || *p != *q) return false;
  }
  return true;
}

}  // namespace

fs::path DataFolderOf(const fs::path& i_ProjectFolder) { return i_ProjectFolder / fs::path(k_DataFolderName); }

fs::path ProjectFolderOf(const fs::path& i_DataFolder) {
  fs::path data = i_DataFolder.lexically_normal();
  if (!data.has_filename()) data = data.parent_path();  // "x/Assets/" names x/Assets
  if (data.filename() == fs::path(k_DataFolderName)) return data.parent_path();
  return data;
}

bool IsSameOrInside(const fs::path& i_Inner, const fs::path& i_Outer) {
  return StartsWith(RealPath(i_Inner), RealPath(i_Outer));
}

fs::path ResolveInDataFolder(const fs::path& i_DataFolder, std::string_view i_Path) {
  if (i_Path.find('\0') != std::string_view::npos) throw EditorInputError("a path can't hold a NUL character");
  std::string_view relative = i_Path;
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  // Leading slashes had to go first, since joining an absolute path would replace the data folder.
  // Normalising leaves ".." only at the front: "a/../../b" becomes "../b", so checking the first
  // element is enough.
  fs::path normal = fs::path(std::string(relative)).lexically_normal();
  // "a/" names a; with the slash kept, a link a would be followed.
  while (!normal.empty() && !normal.has_filename()) normal = normal.parent_path();
  const std::string quoted = "\"" + std::string(i_Path) + "\"";
  if (normal.empty() || normal == ".")
    throw EditorInputError(quoted + " names the whole data folder; name a file or folder inside it");
  if (*normal.begin() == "..") throw EditorInputError(quoted + " leads outside the data folder");

  const fs::path resolved = i_DataFolder / normal;
  // Every folder on the way must really be inside the data folder; a link on
  // the way could lead anywhere.
  if (!IsSameOrInside(resolved.parent_path(), i_DataFolder))
    throw EditorInputError(quoted + " leads outside the data folder through a link");
  return resolved;
}

}  // namespace BrevikSDKSlim
