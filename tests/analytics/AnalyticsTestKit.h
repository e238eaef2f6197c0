/*
 * Builds the manager hub from scene data and turns the calls journalled by the services into small
 * values that tests compare as whole lists. A test first stores the settings and preferences that
 * the start reads, then calls Build, clears the journal, acts, and compares what the readers
 * return. The journal is shared by all services and reached through a single instance, so whatever
 * is not cleared stays in the next comparison. The readers of events return accepted calls only;
 * Rejected counts the refused ones, so a test that expects silence may need both.
 */
#pragma once
// The analytics tests' world: a manager hub with the storage, remote settings,
// analytics and interaction managers (the rate-us popup with its later, no and
// yes buttons and five stars), built from scene data with the analytics
// manager's fields a test chooses, and readers of what the service stand-ins
// wrote to the journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/Runtime.h"
#include "engine/services/Attribution.h"
#include "engine/services/InAppReview.h"
#include "engine/services/ServiceJournal.h"
#include "src/ads/AdsManager.h"
#include "src/analytics/AnalyticsManager.h"
#include "src/foundation/GameSettings.h"
#include "src/shell/RateUsPopUp.h"
#include "src/shell/StorageManager.h"

namespace AnalyticsTest {

// Keeps "no value" apart from "value 0", since the two are different calls to the service.
// Equality covers all three members and compares the value exactly, without a tolerance.
struct Design {
  std::string id;
  bool hasValue = false;
  double value = 0;
  bool operator==(const Design&) const = default;
};

// Lets a failed comparison print the event as readable text, such as "Coins:Total = 5"; an event
// without a value prints its name alone.
inline std::ostream& operator<<(std::ostream& out, const Design& d) {
  out << d.id;
  if (d.hasValue) out << " = " << d.value;
  return out;
}

// A design event as the reporters send it through LogEvent (value 0), or handed
// over directly without a value.
inline Design Sent(std::string id, double value = 0) { return Design{std::move(id), true, value}; }
// The value stays 0 because equality looks at it even when hasValue is false, and Designs() leaves
// it at 0 in that case too.
inline Design Direct(std::string id) { return Design{std::move(id), false, 0}; }

using Pairs = std::vector<std::pair<std::string, std::string>>;
// The parameters are a list and not a map, so two events are equal only if their pairs come in the
// same order, and a repeated key would be seen.
struct AttributionEvent {
  std::string name;
  Pairs parameters;
  bool operator==(const AttributionEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AttributionEvent& e) {
  out << e.name << " {";
  for (const auto& [k, v] : e.parameters) out << k << ": " << v << ", ";
  return out << "}";
}

class AnalyticsFixture : public RuntimeFixture {
 protected:
  // The base goes first, because runtime() is used right after it. The journal is cleared because
  // it is not owned by the fixture and may still hold the calls of an earlier test.
  void SetUp() override {
    RuntimeFixture::SetUp();
    runtime().setWaitForWorkers(true);
    Journal().Clear();
  }

  static Engine::Services::ServiceJournal& Journal() { return Engine::Services::ServiceJournal::Get(); }
  // Gives the live settings, so a change takes effect for whatever reads them later. What the
  // start reads, such as the attribution key, must be set before Build.
  BrevikSDKSlim::GameSettings& Settings() { return BrevikSDKSlim::GameSettings::Require(); }

  // The hub with the analytics manager's fields (a JSON object's members, "" for
  // the construction values); runs creation, then the start steps.
  void Build(const std::string& analyticsFields = "", bool start = true) {
    // The same array of paths fills both Stars and StarsButtons further down, so star number n and
    // button number n are one object. The paths must match the names made in the loop below.
    const std::string stars = R"(["Managers/InteractionManager/RateUsPopUp/Canvas/Star1",
      "Managers/InteractionManager/RateUsPopUp/Canvas/Star2", "Managers/InteractionManager/RateUsPopUp/Canvas/Star3",
      "Managers/InteractionManager/RateUsPopUp/Canvas/Star4", "Managers/InteractionManager/RateUsPopUp/Canvas/Star5"])";
    std::string starObjects;
    // Each star after the first is preceded by a comma, which keeps the joined text a valid list.
    // All five begin with the unlit sprite, so a new popup counts no stars.
    for (int i = 1; i <= 5; ++i)
      starObjects += std::string(i > 1 ? "," : "") + R"({"name": "Star)" + std::to_string(i) +
                     R"(", "components": [{"type": "Image", "sprite": "RateUsStarOff"}, {"type": "Button"}]})";
    // The components refer to each other by path from the root, so renaming an object here means
    // changing each path that contains it. The chosen fields are spliced in after the manager's
    // type with a comma in front: a test passes "AnalyticsServices": 16 without braces or a
    // leading comma, and an empty string adds nothing.
    const std::string scene = R"({"objects": [{"name": "Managers",
      "components": [{"type": "BrevikSDKSlim.Managers", "Analytics": "Managers/AnalyticsManager",
        "Storage": "Managers/StorageManager", "RemoteSettings": "Managers/RemoteSettingsManager",
        "InteractionManager": "Managers/InteractionManager"}],
      "children": [
        {"name": "StorageManager", "components": [{"type": "BrevikSDKSlim.StorageManager"}]},
        {"name": "RemoteSettingsManager", "components": [{"type": "BrevikSDKSlim.RemoteSettingsManager"}]},
        {"name": "AnalyticsManager", "components": [{"type": "BrevikSDKSlim.AnalyticsManager")" +
                              (analyticsFields.empty() ? "" : ", " + analyticsFields) + R"(}]},
        {"name": "InteractionManager",
         "components": [{"type": "BrevikSDKSlim.InteractionManager", "RateUsPopup": "Managers/InteractionManager/RateUsPopUp"}],
         "children": [{"name": "RateUsPopUp",
           "components": [{"type": "BrevikSDKSlim.RateUsPopUp",
             "ButtonLater": "Managers/InteractionManager/RateUsPopUp/Canvas/Later",
             "ButtonNo": "Managers/InteractionManager/RateUsPopUp/Canvas/No",
             "ButtonYes": "Managers/InteractionManager/RateUsPopUp/Canvas/Yes",
             "CanvasRoot": "Managers/InteractionManager/RateUsPopUp/Canvas",
             "SelectedSchema": "asset:RateUsPopupSchema", "Stars": )" +
                              stars + R"(, "StarsButtons": )" + stars + R"(}],
           "children": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
             {"name": "Later", "components": [{"type": "Image"}, {"type": "Button"}]},
             {"name": "No", "components": [{"type": "Image"}, {"type": "Button"}]},
             {"name": "Yes", "components": [{"type": "Image"}, {"type": "Button"}]},
             )" + starObjects + R"(]}]}]}
      ]}]})";
    runtime().InstantiateSceneData(runtime().CreateScene("Analytics"), Engine::Json::parse(scene), "analytics hub");
    // Leaving out this step gives a test the chance to replace a manager that was created but has
    // not started.
    if (start) Step();
  }

  BrevikSDKSlim::AnalyticsManager& Analytics() { return BrevikSDKSlim::AnalyticsManager::Instance(); }
  BrevikSDKSlim::StorageManager& Storage() { return BrevikSDKSlim::StorageManager::Instance(); }
  // The search result is used without a check, so this may be called only after Build, while the
  // popup exists.
  BrevikSDKSlim::RateUsPopUp& Popup() { return *runtime().FindObjectOfType<BrevikSDKSlim::RateUsPopUp>(); }
  Engine::Services::InAppReview& Review() { return runtime().Service<Engine::Services::InAppReview>(); }

  // The design events the product-analytics stand-in accepted, in order.
  static std::vector<Design> Designs() {
    std::vector<Design> out;
    for (const auto& call : Journal().CallsOf("productAnalytics")) {
      // An entry without an accepted flag is read as not accepted and left out.
      if (call.call != "DesignEvent" || !call.arguments.value("accepted", false)) continue;
      // Whether the journal entry has a value at all decides hasValue, so a value of 0 that was
      // sent is not mistaken for none.
      Design d{call.arguments["eventId"].get<std::string>(), call.arguments.contains("value"), 0};
      if (d.hasValue) d.value = call.arguments["value"].get<double>();
      out.push_back(d);
    }
    return out;
  }
  // "Start 02", "Complete 10", ... accepted progression events, in order.
  static std::vector<std::string> Progressions() {
    std::vector<std::string> out;
    // Status and level are joined with a space, so the status Start and the level 02 give "Start
    // 02".
    for (const auto& call : Journal().CallsOf("productAnalytics"))
      if (call.call == "ProgressionEvent" && call.arguments.value("accepted", false))
        out.push_back(call.arguments["status"].get<std::string>() + " " +
                      call.arguments["progression01"].get<std::string>());
    return out;
  }
  static std::vector<AttributionEvent> AttributionEvents() {
    std::vector<AttributionEvent> out;
    for (const auto& call : Journal().CallsOf("attribution")) {
      if (call.call != "SendEvent" || !call.arguments.value("accepted", false)) continue;
      AttributionEvent e{call.arguments["name"].get<std::string>(), {}};
      // The journal holds each parameter as a two-element array, name first, and the order is kept
      // for the comparison.
      for (const auto& pair : call.arguments["parameters"])
        e.parameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      out.push_back(e);
    }
    return out;
  }
  // Counts only entries that carry the flag and have it set to false. Calls that have no such flag
  // are neither accepted nor rejected and appear in no reader.
  static int Rejected(const std::string& service) {
    int n = 0;
    for (const auto& call : Journal().CallsOf(service))
      if (call.arguments.contains("accepted") && !call.arguments["accepted"].get<bool>()) ++n;
    return n;
  }
  static void ClearJournal() { Journal().Clear(); }
};

}  // namespace AnalyticsTest
