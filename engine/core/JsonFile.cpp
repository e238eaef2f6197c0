#include "engine/core/JsonFile.h"

#include <fstream>

namespace Engine {

Json ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw DataError("cannot read " + path.string());
  try {
    return Json::parse(in);
  } catch (const Json::exception& e) {
    throw DataError(path.string() + ": not valid JSON: " + e.what());
  }
}

}  // namespace Engine
