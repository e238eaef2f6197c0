/*
 * Plays the part of an attribution service with answers scripted in a settings file. InitSDK
 * stores the identity and receiver, StartSDK checks them and schedules the scripted conversion
 * callbacks, and events and store links are refused until a start has succeeded. Calls are written
 * to the service journal, refused ones included, with Log doing so only in debug mode. Callbacks
 * are posted to m_Worker with a delay in seconds, so they capture copies of what they need and not
 * the service itself.
 */
#include "engine/services/Attribution.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceJournal.h"

namespace Engine::Services {
namespace {

constexpr const char* k_Service = "attribution";

// Writes each parameter as a [key, value] array, such as [["level","3"]]. An object would merge
// repeated keys and could lose the order.
nlohmann::json Pairs(const AttributionParameters& values) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, value] : values) out.push_back({key, value});
  return out;
}

// Percent-encoding of everything but unreserved characters, for link queries.
std::string Encode(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Bytes above 127 may be negative as char; unsigned, they print as exactly two hex digits. A
    // space becomes %20, and a two-byte UTF-8 letter becomes two such groups.
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += c;
    } else {
      // Room for the percent sign, two digits and the terminator.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

ConversionCallback ReadCallback(const std::string& name, const std::string& where) {
  if (name == "onConversionDataSuccess") return ConversionCallback::ConversionDataSuccess;
  if (name == "onConversionDataFail") return ConversionCallback::ConversionDataFail;
  if (name == "onAppOpenAttribution") return ConversionCallback::AppOpenAttribution;
  if (name == "onAppOpenAttributionFailure") return ConversionCallback::AppOpenAttributionFailure;
  // The name comes from the file, so at most 40 bytes of it go into the message.
  throw DataError(where + ": unknown callback \"" + name.substr(0, 40) + "\"");
}

}  // namespace

AttributionSettings AttributionSettings::Defaults() {
  AttributionSettings s;
  s.conversions.push_back({ConversionCallback::ConversionDataSuccess,
                           R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})", 0.5});
  return s;
}

// A file that is absent, or whose existence can't be determined, gives the defaults. One that
// exists but has wrong content throws, and the constructor decides what to do then.
AttributionSettings AttributionSettings::Load(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Defaults();
  const Json data = ReadJsonFile(file);
  const std::string where = file.string();
  if (!data.is_object()) throw DataError(where + ": the settings are not a JSON object");
  // Starting from the defaults lets a file give just one of the settings.
  AttributionSettings s = Defaults();
  try {
    if (data.contains("linkDelaySeconds")) s.linkDelaySeconds = data.at("linkDelaySeconds").get<double>();
    if (data.contains("conversions")) {
      // A given list replaces the default answer, so an empty list means that no conversion
      // callback comes.
      s.conversions.clear();
      const Json& list = data.at("conversions");
      for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list.at(i);
        const std::string at = where + ": conversions[" + std::to_string(i) + "]";
        ScriptedConversion c;
        c.callback = ReadCallback(entry.at("callback").get<std::string>(), at);
        // Receivers get text: a string is passed as it is, any other JSON value is serialised. If
        // "error" is present too, it replaces this text.
        if (entry.contains("data")) c.text = entry.at("data").is_string() ? entry.at("data").get<std::string>()
                                                                          : entry.at("data").dump();
        if (entry.contains("error")) c.text = entry.at("error").get<std::string>();
        if (entry.contains("delaySeconds")) c.delaySeconds = entry.at("delaySeconds").get<double>();
        s.conversions.push_back(std::move(c));
      }
    }
  } catch (const nlohmann::json::exception& e) {
    // A missing "callback" or a wrongly typed value ends up here and is reported with the file's
    // path.
    throw DataError(where + ": " + e.what());
  }
  return s;
}

Attribution::Attribution(Runtime& runtime)
    : m_Runtime(runtime), m_Worker(runtime, FramePhase::AttributionDelivery, "attribution service") {
  // Bad settings are logged and replaced by the defaults, so they don't stop the service from
  // being created.
  try {
    m_Settings = AttributionSettings::Load(runtime.contentDir() / AttributionSettings::k_File);
  } catch (const std::exception& e) {
    Logger::Default().LogError(std::string("attribution service: ") + e.what() + "; using the default answers");
    m_Settings = AttributionSettings::Defaults();
  }
}

void Attribution::SetIsDebug(bool debug) {
  m_Debug = debug;
  // Recorded whatever the flag's value, unlike Log, which is silent while debug is off.
  ServiceJournal::Get().Record(k_Service, "SetIsDebug", {{"debug", debug}});
}

void Attribution::InitSDK(const std::string& devKey, const std::string& appId,
                          std::weak_ptr<IConversionDataReceiver> receiver) {
  m_HasKey = !devKey.empty();
  m_AppId = appId;
  // Held weakly: the service does not keep the receiver alive, and callbacks to one that is gone
  // are dropped.
  m_Receiver = std::move(receiver);
  m_Initialised = true;
  // The developer key is a secret: only its presence is written.
  ServiceJournal::Get().Record(k_Service, "InitSDK",
                               {{"appId", appId}, {"devKeySet", m_HasKey}, {"receiver", !m_Receiver.expired()}});
}

// A refused start can be tried again after a proper InitSDK. Only the first accepted start
// schedules callbacks; later ones are recorded with a count of 0.
void Attribution::StartSDK() {
  std::string rejection;
  if (!m_Initialised) rejection = "the service was not initialised";
  else if (!m_HasKey) rejection = "the developer key is missing";
  nlohmann::json arguments{{"started", rejection.empty()}};
  if (!rejection.empty()) arguments["rejected"] = rejection;
  // Read before m_Started changes; afterwards a first start would look like a repeat.
  const bool again = m_Started;
  // Once started, the service stays started even if a later call is rejected.
  m_Started = m_Started || rejection.empty();
  arguments["conversionCallbacks"] = rejection.empty() && !again ? m_Settings.conversions.size() : 0;
  ServiceJournal::Get().Record(k_Service, "StartSDK", std::move(arguments));
  if (!rejection.empty() || again) return;
  for (const ScriptedConversion& c : m_Settings.conversions) {
    // The receiver is copied now, so a later InitSDK does not redirect callbacks already posted.
    m_Worker.Post(c.delaySeconds, [receiver = m_Receiver, c] {
      // The lock keeps the receiver alive until its callback returns.
      const std::shared_ptr<IConversionDataReceiver> to = receiver.lock();
      if (!to) return;
      switch (c.callback) {
        case ConversionCallback::ConversionDataSuccess: to->onConversionDataSuccess(c.text); break;
        case ConversionCallback::ConversionDataFail: to->onConversionDataFail(c.text); break;
        case ConversionCallback::AppOpenAttribution: to->onAppOpenAttribution(c.text); break;
        case ConversionCallback::AppOpenAttributionFailure: to->onAppOpenAttributionFailure(c.text); break;
      }
    });
  }
}

// Returns the first reason that applies, or an empty string when the event is acceptable. A name
// of exactly k_MaxEventNameLength passes.
std::string Attribution::Rejection(const std::string& eventName) const {
  if (!m_Started) return "the service has not started";
  if (eventName.empty()) return "the event name is empty";
  if (eventName.size() > k_MaxEventNameLength) return "the event name is longer than 45 characters";
  return {};
}

bool Attribution::SendEvent(const std::string& eventName, const AttributionParameters& values) {
  const std::string rejection = Rejection(eventName);
  // The entry is written for refused events as well, with "accepted" false and the reason under
  // "rejected".
  nlohmann::json arguments{{"name", eventName}, {"parameters", Pairs(values)}, {"accepted", rejection.empty()}};
  if (!rejection.empty()) arguments["rejected"] = rejection;
  ServiceJournal::Get().Record(k_Service, "SendEvent", std::move(arguments));
  return rejection.empty();
}

bool Attribution::RecordCrossPromoteImpression(const std::string& promotedAppId, const std::string& campaign,
                                               const AttributionParameters& parameters) {
  // Only the start and the promoted id are checked; an empty campaign is accepted and recorded.
  std::string rejection = m_Started ? "" : "the service has not started";
  if (rejection.empty() && promotedAppId.empty()) rejection = "the promoted app id is empty";
  nlohmann::json arguments{{"appId", promotedAppId},
                           {"campaign", campaign},
                           {"parameters", Pairs(parameters)},
                           {"accepted", rejection.empty()}};
  if (!rejection.empty()) arguments["rejected"] = rejection;
  ServiceJournal::Get().Record(k_Service, "RecordCrossPromoteImpression", std::move(arguments));
  return rejection.empty();
}

void Attribution::GenerateAttributedStoreLink(const std::string& promotedAppId, const std::string& campaign,
                                              const AttributionParameters& parameters,
                                              std::function<void(const std::string& link)> onLinkGenerated) {
  // Stays empty when the service has not started or the promoted id is empty, and that marks the
  // failure.
  std::string link;
  if (m_Started && !promotedAppId.empty()) {
    link = "market://details?id=" + Encode(promotedAppId) + "&pid=af_cross_promotion&c=" + Encode(campaign) +
           "&af_siteid=" + Encode(m_AppId);
    // Keys and values are both encoded, so an "&" or "=" inside them can't split the query: key "a
    // b" with value "x&y" adds "&a%20b=x%26y".
    for (const auto& [key, value] : parameters) link += "&" + Encode(key) + "=" + Encode(value);
  }
  ServiceJournal::Get().Record(k_Service, "GenerateAttributedStoreLink",
                               {{"appId", promotedAppId}, {"campaign", campaign}, {"parameters", Pairs(parameters)},
                                {"linked", !link.empty()}});
  if (!onLinkGenerated) return;
  // Posted for an empty link too, so the caller hears of the failure through the same callback.
  // The link is captured by value because the task outlives this call.
  m_Worker.Post(m_Settings.linkDelaySeconds, [done = std::move(onLinkGenerated), link] { done(link); });
}

void Attribution::Log(const std::string& label, const std::string& text) {
  if (m_Debug) ServiceJournal::Get().Record(k_Service, "Log", {{"label", label}, {"text", text}});
}

}  // namespace Engine::Services
