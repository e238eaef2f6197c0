#include "engine/services/MobileAdsOutcomes.h"

#include <fstream>
#include <initializer_list>
#include <string_view>

#include "engine/core/Registry.h"

namespace Engine::Services {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, k_AdFormatCount> k_FormatKeys{"banner", "interstitial", "rewarded", "appOpen"};

// Rejects keys the object does not know: a misspelt key would otherwise be
// silently ignored and the session would run on a default.
void CheckKeys(const json& object, std::string_view where, std::initializer_list<std::string_view> known) {
  if (!object.is_object()) throw DataError(std::string(where) + ": expected an object");
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) throw DataError(std::string(where) + ": unknown key \"" + key + "\"");
  }
}

template <class T>
void Read(const json& object, const char* key, T& out, std::string_view where) {
  auto it = object.find(key);
  if (it == object.end()) return;
  try {
    out = it->template get<T>();
  } catch (const json::exception&) {
    throw DataError(std::string(where) + "." + key + ": value of the wrong kind");
  }
}

ConsentFormOutcome ReadFormOutcome(const json& object, const char* key, ConsentFormOutcome fallback,
                                   std::string_view where) {
  std::string text;
  Read(object, key, text, where);
  if (text.empty()) return fallback;
  if (text == "consent") return ConsentFormOutcome::Consent;
  if (text == "dismiss") return ConsentFormOutcome::Dismiss;
  if (text == "error") return ConsentFormOutcome::Error;
  throw DataError(std::string(where) + "." + key + ": expected \"consent\", \"dismiss\" or \"error\"");
}

FormatBehaviour ReadBehaviour(const json& object, FormatBehaviour b, const std::string& where) {
  CheckKeys(object, where,
            {"fillRate", "loadDelaySeconds", "showFailRate", "rewardRate", "closeSeconds", "paidValueMicros"});
  Read(object, "fillRate", b.fillRate, where);
  Read(object, "loadDelaySeconds", b.loadDelaySeconds, where);
  Read(object, "showFailRate", b.showFailRate, where);
  Read(object, "rewardRate", b.rewardRate, where);
  Read(object, "closeSeconds", b.closeSeconds, where);
  Read(object, "paidValueMicros", b.paidValueMicros, where);
  return b;
}

LoadOutcome ReadLoad(const json& object, const std::string& where) {
  CheckKeys(object, where, {"fill", "errorCode", "message", "delaySeconds"});
  LoadOutcome o;
  Read(object, "fill", o.fill, where);
  Read(object, "errorCode", o.errorCode, where);
  Read(object, "message", o.message, where);
  Read(object, "delaySeconds", o.delaySeconds, where);
  return o;
}

ShowOutcome ReadShow(const json& object, const std::string& where) {
  CheckKeys(object, where, {"opens", "errorCode", "message", "rewardEarned", "closeSeconds", "rewardSeconds"});
  ShowOutcome o;
  Read(object, "opens", o.opens, where);
  Read(object, "errorCode", o.errorCode, where);
  Read(object, "message", o.message, where);
  Read(object, "rewardEarned", o.rewardEarned, where);
  Read(object, "closeSeconds", o.closeSeconds, where);
  Read(object, "rewardSeconds", o.rewardSeconds, where);
  return o;
}

}  // namespace

MobileAdsSettings MobileAdsSettings::Defaults() {
  MobileAdsSettings s;
  s.formats[static_cast<std::size_t>(AdFormat::Banner)].closeSeconds = 0;
  s.formats[static_cast<std::size_t>(AdFormat::Rewarded)].closeSeconds = 5.0;
  s.formats[static_cast<std::size_t>(AdFormat::AppOpen)].closeSeconds = 2.0;
  return s;
}

MobileAdsSettings MobileAdsSettings::FromJson(const json& data) {
  MobileAdsSettings s = Defaults();
  const std::string root = "mobile-ads";
  CheckKeys(data, root, {"seed", "workerThreads", "initialization", "formats", "script", "consent"});
  Read(data, "seed", s.seed, root);
  Read(data, "workerThreads", s.workerThreads, root);
  if (s.workerThreads < 1) throw DataError(root + ".workerThreads: at least 1");
  if (auto it = data.find("initialization"); it != data.end()) {
    const std::string where = root + ".initialization";
    CheckKeys(*it, where, {"delaySeconds", "completes"});
    Read(*it, "delaySeconds", s.initDelaySeconds, where);
    Read(*it, "completes", s.initCompletes, where);
  }
  if (auto it = data.find("formats"); it != data.end()) {
    CheckKeys(*it, root + ".formats", {"banner", "interstitial", "rewarded", "appOpen"});
    for (std::size_t i = 0; i < k_FormatKeys.size(); ++i)
      if (auto f = it->find(std::string(k_FormatKeys[i])); f != it->end())
        s.formats[i] = ReadBehaviour(*f, s.formats[i], root + ".formats." + std::string(k_FormatKeys[i]));
  }
  if (auto it = data.find("script"); it != data.end()) {
    CheckKeys(*it, root + ".script", {"banner", "interstitial", "rewarded", "appOpen"});
    for (std::size_t i = 0; i < k_FormatKeys.size(); ++i) {
      auto f = it->find(std::string(k_FormatKeys[i]));
      if (f == it->end()) continue;
      const std::string where = root + ".script." + std::string(k_FormatKeys[i]);
      CheckKeys(*f, where, {"loads", "shows"});
      for (const char* list : {"loads", "shows"}) {
        auto l = f->find(list);
        if (l == f->end()) continue;
        if (!l->is_array()) throw DataError(where + "." + list + ": expected an array");
        for (const json& entry : *l) {
          if (std::string_view(list) == "loads") s.scriptedLoads[i].push_back(ReadLoad(entry, where + ".loads"));
          else s.scriptedShows[i].push_back(ReadShow(entry, where + ".shows"));
        }
      }
    }
  }
  if (auto it = data.find("consent"); it != data.end()) {
    const std::string where = root + ".consent";
    CheckKeys(*it, where, {"deviceIdHash", "inEea", "formOutcome", "privacyFormOutcome", "delaySeconds"});
    Read(*it, "deviceIdHash", s.consent.deviceIdHash, where);
    Read(*it, "inEea", s.consent.inEea, where);
    Read(*it, "delaySeconds", s.consent.delaySeconds, where);
    s.consent.formOutcome = ReadFormOutcome(*it, "formOutcome", s.consent.formOutcome, where);
    s.consent.privacyFormOutcome = ReadFormOutcome(*it, "privacyFormOutcome", s.consent.privacyFormOutcome, where);
  }
  return s;
}

MobileAdsSettings MobileAdsSettings::Load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Defaults();
  std::ifstream in(file);
  if (!in) throw DataError("cannot read " + file.string());
  json data;
  try {
    data = json::parse(in);
  } catch (const json::exception& e) {
    throw DataError(file.string() + ": not valid JSON: " + e.what());
  }
  try {
    return FromJson(data);
  } catch (const DataError& e) {
    throw DataError(file.string() + ": " + e.what());
  }
}

// ---------------------------------------------------------------- outcomes

OutcomeSource::OutcomeSource(const MobileAdsSettings& settings)
    : m_Behaviour(settings.formats), m_Random(settings.seed) {
  for (std::size_t i = 0; i < k_AdFormatCount; ++i) {
    m_Loads[i].assign(settings.scriptedLoads[i].begin(), settings.scriptedLoads[i].end());
    m_Shows[i].assign(settings.scriptedShows[i].begin(), settings.scriptedShows[i].end());
  }
}

bool OutcomeSource::Draw(double probability) {
  // Always draw, so the sequence of later outcomes does not depend on whether
  // a rate happens to be 0 or 1.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(m_Random);
  return roll < probability;
}

LoadOutcome OutcomeSource::NextLoad(AdFormat format) {
  auto& script = m_Loads[Index(format)];
  if (!script.empty()) {
    LoadOutcome o = script.front();
    script.pop_front();
    return o;
  }
  const FormatBehaviour& b = m_Behaviour[Index(format)];
  LoadOutcome o;
  o.fill = Draw(b.fillRate);
  o.delaySeconds = b.loadDelaySeconds;
  return o;
}

ShowOutcome OutcomeSource::NextShow(AdFormat format) {
  auto& script = m_Shows[Index(format)];
  if (!script.empty()) {
    ShowOutcome o = script.front();
    script.pop_front();
    return o;
  }
  const FormatBehaviour& b = m_Behaviour[Index(format)];
  ShowOutcome o;
  o.opens = !Draw(b.showFailRate);
  o.rewardEarned = Draw(b.rewardRate);
  o.closeSeconds = b.closeSeconds;
  return o;
}

void OutcomeSource::ScriptLoads(AdFormat format, const std::vector<LoadOutcome>& outcomes) {
  m_Loads[Index(format)].insert(m_Loads[Index(format)].end(), outcomes.begin(), outcomes.end());
}

void OutcomeSource::ScriptShows(AdFormat format, const std::vector<ShowOutcome>& outcomes) {
  m_Shows[Index(format)].insert(m_Shows[Index(format)].end(), outcomes.begin(), outcomes.end());
}

void OutcomeSource::ClearScripts() {
  for (auto& q : m_Loads) q.clear();
  for (auto& q : m_Shows) q.clear();
}

}  // namespace Engine::Services
