/*
 * Checks each analytics call against the service's rules and writes it to the journal with the
 * outcome. A call builds a rejection text, where empty means accepted, and passes it to Verdict,
 * which records it and turns it into the returned bool. Initialize has to come first: until then
 * events, dimensions and error entries are journalled as rejected and change no state. The
 * error-report cap can be set at any time.
 */
#include "engine/services/ProductAnalytics.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/ServiceJournal.h"

namespace Engine::Services {
namespace {

constexpr const char* k_Service = "productAnalytics";
constexpr const char* k_NotInitialised = "the service is not initialised";

// Explicit ranges keep the answer independent of the C locale, unlike isalnum. Bytes of non-ASCII
// UTF-8 text match none of them and are refused, and so is ':', which separates parts.
bool IsAllowedCharacter(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) return true;
  return std::string_view(" -_.()!?").find(c) != std::string_view::npos;
}

// Records an event call with its verdict; returns whether it was accepted.
bool Verdict(const char* call, nlohmann::json arguments, const std::string& rejection) {
  arguments["accepted"] = rejection.empty();
  if (!rejection.empty()) arguments["rejected"] = rejection;
  ServiceJournal::Get().Record(k_Service, call, std::move(arguments));
  return rejection.empty();
}

}  // namespace

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value cast from outside the enumerators.
  return "?";
}

std::string ProductAnalytics::CheckPart(std::string_view part) {
  if (part.empty()) return "is empty";
  // The size is in bytes. The limit is also written out in the message, so the two have to change
  // together.
  if (part.size() > k_MaxPartLength) return "is longer than 64 characters";
  if (!std::all_of(part.begin(), part.end(), IsAllowedCharacter)) return "holds a character outside letters, digits, space and -_.()!?";
  return {};
}

// Walks the id colon by colon and reports the first fault: "a::b" gives "part 2 is empty", and so
// does "a:", because the text after a final colon counts as a part.
std::string ProductAnalytics::CheckEventId(std::string_view eventId) {
  int parts = 0;
  std::size_t begin = 0;
  while (true) {
    const std::size_t colon = eventId.find(':', begin);
    const std::string_view part = eventId.substr(begin, colon == std::string_view::npos ? std::string_view::npos : colon - begin);
    ++parts;
    // Tested before the part's content, so a sixth part is reported as one too many even if it is
    // also malformed.
    if (parts > k_MaxEventIdParts) return "has more than 5 parts";
    if (std::string why = CheckPart(part); !why.empty()) return "part " + std::to_string(parts) + " " + why;
    if (colon == std::string_view::npos) break;
    begin = colon + 1;
  }
  return {};
}

// A repeated call is only journalled, with "again" true; that is why the flag is recorded before
// it is set.
void ProductAnalytics::Initialize() {
  ServiceJournal::Get().Record(k_Service, "Initialize",
                               {{"customDimensions01", m_Settings.customDimensions01},
                                {"customDimensions02", m_Settings.customDimensions02},
                                {"customDimensions03", m_Settings.customDimensions03},
                                {"again", m_Initialized}});
  m_Initialized = true;
}

void ProductAnalytics::SetMaxErrorReports(int cap) {
  // A negative cap becomes 0, which rejects every error entry. The count so far is kept, so
  // lowering the cap below it blocks further entries and raising it lets them through again.
  m_MaxErrorReports = std::max(cap, 0);
  ServiceJournal::Get().Record(k_Service, "SetMaxErrorReports", {{"cap", m_MaxErrorReports}});
}

// A null value means an event without one, which keeps it distinct from a value of 0. Only one
// reason is reported: a missing Initialize replaces any other, and a bad event id replaces a
// non-finite value.
bool ProductAnalytics::DesignEvent(const std::string& eventId, const double* value) {
  nlohmann::json arguments{{"eventId", eventId}};
  std::string rejection;
  if (value != nullptr) {
    if (std::isfinite(*value)) arguments["value"] = *value;
    else rejection = "the value is not a finite number";
  }
  if (!m_Initialized) rejection = k_NotInitialised;
  else if (std::string why = CheckEventId(eventId); !why.empty()) rejection = "event id " + why;
  return Verdict("DesignEvent", std::move(arguments), rejection);
}

bool ProductAnalytics::NewDesignEvent(const std::string& eventId) { return DesignEvent(eventId, nullptr); }

bool ProductAnalytics::NewDesignEvent(const std::string& eventId, double value) { return DesignEvent(eventId, &value); }

bool ProductAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  std::string rejection;
  if (!m_Initialized) rejection = k_NotInitialised;
  else if (std::string why = CheckPart(progression01); !why.empty()) rejection = "progression name " + why;
  return Verdict("ProgressionEvent", {{"status", ToString(status)}, {"progression01", progression01}}, rejection);
}

bool ProductAnalytics::SetCustomDimension01(const std::string& dimension) {
  const auto& allowed = m_Settings.customDimensions01;
  std::string rejection;
  if (!m_Initialized) rejection = k_NotInitialised;
  else if (std::find(allowed.begin(), allowed.end(), dimension) == allowed.end())
    rejection = "the value is not in the list of custom dimensions 1";
  // On a rejection the previously accepted dimension stays in force.
  if (rejection.empty()) m_CustomDimension01 = dimension;
  return Verdict("SetCustomDimension01", {{"dimension", dimension}}, rejection);
}

bool ProductAnalytics::NewExceptionEvent(const std::string& message, const std::string& stackTrace) {
  std::string rejection;
  if (!m_Initialized) rejection = k_NotInitialised;
  else if (m_ErrorReports >= m_MaxErrorReports) rejection = "the error-report cap is reached";
  // Only accepted entries count: with a cap of 2 the third is rejected, and entries sent before
  // Initialize use up none of it.
  if (rejection.empty()) ++m_ErrorReports;
  return Verdict("ErrorEvent", {{"severity", "Exception"}, {"message", message}, {"stackTrace", stackTrace}},
                 rejection);
}

}  // namespace Engine::Services
