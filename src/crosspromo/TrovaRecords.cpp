/*
 * Turns JSON text into typed records and reports unusable text as RecordError. Each parser gets
 * the root object from ParseObject, then lets the Read helpers overwrite fields of a freshly built
 * record. An exception leaves before the record is returned, so a caller that assigns the result
 * keeps its earlier record.
 */
#include "src/crosspromo/TrovaRecords.h"

#include <climits>

#include <nlohmann/json.hpp>

namespace Trova {
namespace {

using Json = nlohmann::json;

Json ParseObject(std::string_view text, const char* record) {
  // Parsing without exceptions yields a discarded value on bad syntax, which becomes a RecordError
  // like the other failures.
  Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) throw RecordError(std::string(record) + ": the text is not valid JSON");
  if (!json.is_object()) throw RecordError(std::string(record) + ": the text is not a JSON object");
  return json;
}

// The value of a key, or null when the text lacks it.
const Json* Find(const Json& object, const char* key) {
  // The result points into the given object and is valid only as long as that lives.
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

void ReadString(const Json& object, const char* key, std::string& out) {
  const Json* value = Find(object, key);
  if (value == nullptr) return;
  if (!value->is_string()) throw RecordError(std::string(key) + ": expected a string");
  out = value->get<std::string>();
}

void ReadInt(const Json& object, const char* key, int& out) {
  const Json* value = Find(object, key);
  if (value == nullptr) return;
  // A number written as 3.0 is a floating-point value to the library and is refused.
  if (!value->is_number_integer()) throw RecordError(std::string(key) + ": expected an integer");
  // Read wide, then checked: 2147483648 is refused instead of wrapping to a negative int.
  const auto number = value->get<long long>();
  if (number < INT_MIN || number > INT_MAX) throw RecordError(std::string(key) + ": out of range");
  out = static_cast<int>(number);
}

void ReadStrings(const Json& object, const char* key, std::vector<std::string>& out) {
  const Json* value = Find(object, key);
  if (value == nullptr) return;
  if (!value->is_array()) throw RecordError(std::string(key) + ": expected a list of strings");
  out.clear();
  for (const Json& item : *value) {
    if (!item.is_string()) throw RecordError(std::string(key) + ": expected a list of strings");
    out.push_back(item.get<std::string>());
  }
}

}  // namespace

RemoteSettings_Trova ParseRemoteSettings(std::string_view text) {
  const Json json = ParseObject(text, "RemoteSettings_Trova");
  RemoteSettings_Trova record;
  // The visitor gets each key with its member pointer, so a field added to ForEachField is parsed
  // without a change here.
  RemoteSettings_Trova::ForEachField(
      [&](const char* key, std::string RemoteSettings_Trova::*field) { ReadString(json, key, record.*field); });
  return record;
}

CreativeGroup ParseCreativeGroup(std::string_view text) {
  const Json json = ParseObject(text, "CreativeGroup");
  CreativeGroup record;
  ReadStrings(json, "appNames_GP", record.appNames_GP);
  ReadStrings(json, "appNames_IOS", record.appNames_IOS);
  return record;
}

AppsList ParseAppsList(std::string_view text) {
  const Json json = ParseObject(text, "AppsList");
  AppsList record;
  const Json* list = Find(json, "gameList");
  // A missing list means no apps, not an error.
  if (list == nullptr) return record;
  if (!list->is_array()) throw RecordError("gameList: expected a list of apps");
  for (const Json& item : *list) {
    if (!item.is_object()) throw RecordError("gameList: expected a list of apps");
    // Built anew for each item, so a missing key cannot inherit the previous app's value. Without
    // quantityVideo the count stays 0, and LoadCreativeAD skips such an app.
    AppData_Struct app;
    ReadString(item, "appTitle", app.appTitle);
    ReadString(item, "name", app.name);
    ReadString(item, "bundleID", app.bundleID);
    ReadString(item, "appStoreID", app.appStoreID);
    ReadInt(item, "quantityVideo", app.quantityVideo);
    record.gameList.push_back(std::move(app));
  }
  return record;
}

}  // namespace Trova
