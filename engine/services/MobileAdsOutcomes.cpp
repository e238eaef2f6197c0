/*
 * Turns the service's JSON settings into checked values and then decides, call by call, what an ad
 * load or show will answer. Load reads the file and passes it to FromJson, which lays the given
 * keys over Defaults and throws DataError at the first bad one, so a caller gets complete settings
 * or none. An OutcomeSource copies what it needs from those settings; NextLoad and NextShow take
 * the front of the format's script queue or, when that is empty, draw from the seeded generator.
 * The per-format arrays are indexed by the value of AdFormat.
 */
#include "engine/services/MobileAdsOutcomes.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>
#include <initializer_list>
#include <string_view>

#include "engine/core/Registry.h"

namespace Engine::Services {
namespace {

using nlohmann::json;

// The order must follow AdFormat, because the loops in FromJson use the position here as the
// format's index: "rewarded" is at 2, as AdFormat::Rewarded is. The key lists passed to CheckKeys
// for "formats" and "script" repeat these names, so a new format has to be added there too.
constexpr std::array<std::string_view, k_AdFormatCount> k_FormatKeys{"banner", "interstitial", "rewarded", "appOpen"};

// Rejects keys the object does not know: a misspelt key would otherwise be
// silently ignored and the session would run on a default.
void CheckKeys(const json& object, std::string_view where, std::initializer_list<std::string_view> known) {
  // json::find on a value that is not an object just returns end(), so without this check a
  // section written as [] would pass for one with every key left out.
  if (!object.is_object()) throw DataError(std::string(where) + ": expected an object");
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || key == k;
    if (!found) throw DataError(std::string(where) + ": unknown key \"" + key + "\"");
  }
}

// Leaves out untouched when the key is absent, so the caller's current value serves as the
// default. Numbers go through ReadNumber instead, because get<int>() would quietly turn 2.7 into
// 2.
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

// Bounds of the numbers the file may give. A count or duration outside them
// would stall the game (an ad that never closes, a load that never completes)
// or exhaust the machine (a thread per worker), so it is a bad value like any
// other: the whole file is refused and the service runs on its defaults.
constexpr int k_MaxWorkerThreads = 16;
constexpr double k_MaxSeconds = 600;  // any delay or duration

// Reads a number within [low, high]; a value of another kind, a fraction where
// a whole number is expected, or a value outside the bounds throws DataError
// naming the key. Checked before converting, so no conversion can overflow.
template <class T>
void ReadNumber(const json& object, const char* key, T& out, std::string_view where, double low, double high) {
  auto it = object.find(key);
  if (it == object.end()) return;
  const std::string name = std::string(where) + "." + key;
  if (!it->is_number()) throw DataError(name + ": value of the wrong kind");
  if constexpr (std::is_integral_v<T>) {
    // The JSON library keeps 2.0 as a floating-point number, so it is refused here as well as 2.5.
    if (!it->is_number_integer()) throw DataError(name + ": expected a whole number");
  }
  // Comparing as double lets one pair of bounds serve every T. A workerThreads of 4294967297 fails
  // the range here, where a direct cast to a 32-bit int would have given 1.
  const double value = it->template get<double>();
  // A NaN is neither below low nor above high, so the two comparisons alone would let it through;
  // JSON built in code can hold one.
  if (!std::isfinite(value) || value < low || value > high) {
    std::ostringstream bounds;
    bounds << name << ": " << it->dump() << " is outside " << low << ".." << high;
    throw DataError(bounds.str());
  }
  if constexpr (std::is_integral_v<T>) {
    // The value is read again as an integer rather than cast from the double, using whichever of
    // the two integer types the JSON value is stored as.
    if (it->is_number_unsigned()) out = static_cast<T>(it->template get<std::uint64_t>());
    else out = static_cast<T>(it->template get<std::int64_t>());
  } else {
    out = static_cast<T>(value);
  }
}

void ReadRate(const json& object, const char* key, double& out, std::string_view where) {
  ReadNumber(object, key, out, where, 0.0, 1.0);
}
void ReadSeconds(const json& object, const char* key, double& out, std::string_view where) {
  ReadNumber(object, key, out, where, 0.0, k_MaxSeconds);
}

// An absent key leaves text empty and gives the fallback. The words are matched exactly, so
// "Consent" with a capital throws.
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

// b arrives holding the format's defaults and only the keys present replace them: {"fillRate":
// 0.5} for rewarded keeps its 5 s close.
FormatBehaviour ReadBehaviour(const json& object, FormatBehaviour b, const std::string& where) {
  CheckKeys(object, where,
            {"fillRate", "loadDelaySeconds", "showFailRate", "rewardRate", "closeSeconds", "paidValueMicros"});
  ReadRate(object, "fillRate", b.fillRate, where);
  ReadSeconds(object, "loadDelaySeconds", b.loadDelaySeconds, where);
  ReadRate(object, "showFailRate", b.showFailRate, where);
  ReadRate(object, "rewardRate", b.rewardRate, where);
  ReadSeconds(object, "closeSeconds", b.closeSeconds, where);
  ReadNumber(object, "paidValueMicros", b.paidValueMicros, where, 0, 1e12);
  return b;
}

// Starts from the defaults of LoadOutcome, not from the format's behaviour: {} fills with a delay
// of 0 rather than loadDelaySeconds, and {"fill": false} reports the NoFill code with "No fill.".
LoadOutcome ReadLoad(const json& object, const std::string& where) {
  CheckKeys(object, where, {"fill", "errorCode", "message", "delaySeconds"});
  LoadOutcome o;
  Read(object, "fill", o.fill, where);
  ReadNumber(object, "errorCode", o.errorCode, where, std::numeric_limits<int>::min(),
             std::numeric_limits<int>::max());
  Read(object, "message", o.message, where);
  ReadSeconds(object, "delaySeconds", o.delaySeconds, where);
  return o;
}

// As with ReadLoad, omitted keys take the struct's defaults: {} opens, earns the reward and closes
// after 0 s, whatever closeSeconds the format has.
ShowOutcome ReadShow(const json& object, const std::string& where) {
  CheckKeys(object, where, {"opens", "errorCode", "message", "rewardEarned", "closeSeconds", "rewardSeconds", "clicked"});
  ShowOutcome o;
  Read(object, "opens", o.opens, where);
  ReadNumber(object, "errorCode", o.errorCode, where, std::numeric_limits<int>::min(),
             std::numeric_limits<int>::max());
  Read(object, "message", o.message, where);
  Read(object, "rewardEarned", o.rewardEarned, where);
  Read(object, "clicked", o.clicked, where);
  ReadSeconds(object, "closeSeconds", o.closeSeconds, where);
  // Below 0: with the close.
  ReadNumber(object, "rewardSeconds", o.rewardSeconds, where, -k_MaxSeconds, k_MaxSeconds);
  return o;
}

}  // namespace

// Only formats that differ from FormatBehaviour's own defaults are set; interstitial keeps the 3 s
// close given there.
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
  ReadNumber(data, "seed", s.seed, root, 0, std::numeric_limits<std::uint32_t>::max());
  ReadNumber(data, "workerThreads", s.workerThreads, root, 1, k_MaxWorkerThreads);
  if (auto it = data.find("initialization"); it != data.end()) {
    const std::string where = root + ".initialization";
    CheckKeys(*it, where, {"delaySeconds", "completes"});
    ReadSeconds(*it, "delaySeconds", s.initDelaySeconds, where);
    Read(*it, "completes", s.initCompletes, where);
  }
  if (auto it = data.find("formats"); it != data.end()) {
    CheckKeys(*it, root + ".formats", {"banner", "interstitial", "rewarded", "appOpen"});
    // Passing s.formats[i] in as the starting point is what keeps the defaults for keys the file
    // leaves out.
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
        // Checked because iterating over null yields nothing, which would drop the script
        // silently, and iterating over an object would visit its member values as if they were
        // entries.
        if (!l->is_array()) throw DataError(where + "." + list + ": expected an array");
        for (const json& entry : *l) {
          // Comparing through string_view compares the text; == on two const char* would compare
          // addresses. Entries are appended in file order, which is the order they are later used
          // in.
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
    ReadSeconds(*it, "delaySeconds", s.consent.delaySeconds, where);
    s.consent.formOutcome = ReadFormOutcome(*it, "formOutcome", s.consent.formOutcome, where);
    s.consent.privacyFormOutcome = ReadFormOutcome(*it, "privacyFormOutcome", s.consent.privacyFormOutcome, where);
  }
  return s;
}

MobileAdsSettings MobileAdsSettings::Load(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error_code overload a failed lookup does not throw but counts as a missing file. A
  // file that exists but cannot be opened is an error, so its settings are not silently replaced
  // by the defaults.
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
    // Puts the path in front of the key that FromJson named, since FromJson does not know where
    // its data came from.
    throw DataError(file.string() + ": " + e.what());
  }
}

// ---------------------------------------------------------------- outcomes

OutcomeSource::OutcomeSource(const MobileAdsSettings& settings)
    : m_Behaviour(settings.formats), m_Random(settings.seed) {
  // The scripts are copied into queues that are used up from the front, so the settings object
  // stays unchanged and need not outlive this one.
  for (std::size_t i = 0; i < k_AdFormatCount; ++i) {
    m_Loads[i].assign(settings.scriptedLoads[i].begin(), settings.scriptedLoads[i].end());
    m_Shows[i].assign(settings.scriptedShows[i].begin(), settings.scriptedShows[i].end());
  }
}

// The roll lies in [0, 1) and the comparison is strict, so a rate of 0 never succeeds and a rate
// of 1 always does.
bool OutcomeSource::Draw(double probability) {
  // Always draw, so the sequence of later outcomes does not depend on whether
  // a rate happens to be 0 or 1.
  const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(m_Random);
  return roll < probability;
}

// A scripted outcome makes no draw, so it does not shift the random sequence that later unscripted
// calls see.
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
  // Drawn even when the show fails to open or the format gives no reward, so an unscripted show
  // always uses two draws. The order of the two also matters: swapping them changes what a given
  // seed produces.
  o.rewardEarned = Draw(b.rewardRate);
  o.closeSeconds = b.closeSeconds;
  return o;
}

// Adds behind whatever is still queued: with one outcome left, the new ones begin at the second
// load from now.
void OutcomeSource::ScriptLoads(AdFormat format, const std::vector<LoadOutcome>& outcomes) {
  m_Loads[Index(format)].insert(m_Loads[Index(format)].end(), outcomes.begin(), outcomes.end());
}

void OutcomeSource::ScriptShows(AdFormat format, const std::vector<ShowOutcome>& outcomes) {
  m_Shows[Index(format)].insert(m_Shows[Index(format)].end(), outcomes.begin(), outcomes.end());
}

// Empties the queues only; the generator carries on from its current state, and Reseed is what
// restarts it.
void OutcomeSource::ClearScripts() {
  for (auto& q : m_Loads) q.clear();
  for (auto& q : m_Shows) q.clear();
}

}  // namespace Engine::Services
