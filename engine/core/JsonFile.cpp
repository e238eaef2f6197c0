#include "engine/core/JsonFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/ContentLimits.h"

namespace Engine {

Json ReadJsonFile(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw DataError(source + ": no such file");
  if (!std::filesystem::is_regular_file(path, ec)) throw DataError(source + ": not a regular file");
  // The size is judged before anything is read, so an oversized file costs nothing.
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec) CheckContentSize(static_cast<std::size_t>(size), source);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError("cannot read " + source);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw DataError("cannot read " + source + ": a read failed");
  return ParseContent(text, source);
}

}  // namespace Engine
