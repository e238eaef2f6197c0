/*
 * Gives the editor tests their own disposable project and a way to say which lines an edit
 * touched. A SampleProject copies the fixture project into a temporary folder; UseManifest then
 * swaps in another manifest, and the tools under test edit that copy. Files are read and written
 * as raw bytes, so line ends and encoding survive and DiffLines can compare them exactly.
 */
#include "EditorTestKit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace EditorTestKit {

namespace fs = std::filesystem;

fs::path FixturesDir() { return fs::path(SNUG_TESTS_DIR) / "editor" / "fixtures"; }

std::string ReadBytes(const fs::path& i_File) {
  std::ifstream in(i_File, std::ios::binary);
  // A missing file is an error rather than empty text, which a test could mistake for an empty
  // manifest.
  if (!in) throw std::runtime_error("cannot read " + i_File.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& i_File, const std::string& i_Bytes) {
  // Missing parents are created, so a test can place a file at a path whose folders do not exist
  // yet.
  fs::create_directories(i_File.parent_path());
  std::ofstream out(i_File, std::ios::binary | std::ios::trunc);
  out << i_Bytes;
}

namespace {
std::vector<std::string> SplitLines(const std::string& i_Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < i_Text.size()) {
    const std::size_t lf = i_Text.find('\n', start);
    // The line feed stays with its line: "a\nb" gives "a\n" and "b", with no empty line after a
    // final line feed.
    const std::size_t end = lf == std::string::npos ? i_Text.size() : lf + 1;
    lines.push_back(i_Text.substr(start, end - start));
    start = end;
  }
  return lines;
}
}  // namespace

LineDiff DiffLines(const std::string& i_Before, const std::string& i_After) {
  const std::vector<std::string> a = SplitLines(i_Before);
  const std::vector<std::string> b = SplitLines(i_After);
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  // The tail may not reach into the head, or a repeated line would count twice: "x\n" against
  // "x\nx\n" has head 1 and tail 0, so one "x\n" is added.
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  LineDiff diff;
  diff.removed.assign(a.begin() + static_cast<std::ptrdiff_t>(head), a.end() - static_cast<std::ptrdiff_t>(tail));
  diff.added.assign(b.begin() + static_cast<std::ptrdiff_t>(head), b.end() - static_cast<std::ptrdiff_t>(tail));
  return diff;
}

SampleProject::SampleProject() { fs::copy(FixturesDir() / "project", Root(), fs::copy_options::recursive); }

void SampleProject::UseManifest(const std::string& i_Name) const {
  fs::copy_file(FixturesDir() / "manifests" / i_Name, Manifest(), fs::copy_options::overwrite_existing);
}

std::vector<std::string> SampleProject::ManifestFolderNames() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Manifest().parent_path()))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted to compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace EditorTestKit
