#pragma once
// Stand-in for the attribution service: a debug switch, initialisation with the
// developer key, the app's store identifier and a receiver of conversion data,
// start, named events with ordered string parameters, cross-promotion
// impressions and attributed store links.
//
// As the real service does, it starts only with a developer key (an empty one
// fails the start) and sends events only once started; a rejected event is
// written to the journal with its reason. The key itself is never written: the
// journal holds only whether one was given.
//
// After a successful start the conversion-data callbacks scripted in
// content/services/attribution.json (see AttributionSettings::Load) arrive on
// the service's worker thread, as on a device, each after its delay in real
// time; so does the link of GenerateAttributedStoreLink. The receiver and the
// link callback must hand what they get to the main thread themselves.
// It is a runtime service: Runtime::Current().Service<Attribution>().
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/ServiceWorker.h"

namespace Engine {
class Runtime;
}

namespace Engine::Services {

// The four conversion-data callbacks; called on the service's worker thread.
class IConversionDataReceiver {
 public:
  virtual ~IConversionDataReceiver() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class ConversionCallback { ConversionDataSuccess, ConversionDataFail, AppOpenAttribution, AppOpenAttributionFailure };

struct ScriptedConversion {
  ConversionCallback callback = ConversionCallback::ConversionDataSuccess;
  std::string text;           // the data (a JSON object's text) or the error message
  double delaySeconds = 0.5;  // from the start, in real time
};

struct AttributionSettings {
  static constexpr const char* k_File = "services/attribution.json";  // under the content folder
  // Delivered in order after each successful start.
  std::vector<ScriptedConversion> conversions;
  double linkDelaySeconds = 0.2;

  // One organic install's conversion data.
  static AttributionSettings Defaults();
  // Every key is optional; a missing file gives the defaults; a file that is not
  // JSON or holds a wrong value is an Engine::DataError naming file and key.
  static AttributionSettings Load(const std::filesystem::path& file);
};

using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

class Attribution {
 public:
  // The real service takes event names of at most this many characters.
  static constexpr std::size_t k_MaxEventNameLength = 45;

  explicit Attribution(Runtime& runtime);

  void SetIsDebug(bool debug);
  bool isDebug() const { return m_Debug; }
  // The receiver is kept weakly: one that is gone gets nothing.
  void InitSDK(const std::string& devKey, const std::string& appId, std::weak_ptr<IConversionDataReceiver> receiver);
  // Fails (and says so in the journal) without InitSDK or with an empty key.
  void StartSDK();
  bool started() const { return m_Started; }

  // True when sent.
  bool SendEvent(const std::string& eventName, const AttributionParameters& values);
  bool RecordCrossPromoteImpression(const std::string& promotedAppId, const std::string& campaign,
                                    const AttributionParameters& parameters);
  // The link arrives on the worker thread; an empty link when the service has
  // not started or the app id is empty.
  void GenerateAttributedStoreLink(const std::string& promotedAppId, const std::string& campaign,
                                   const AttributionParameters& parameters,
                                   std::function<void(const std::string& link)> onLinkGenerated);
  // The service's own logger: writes only while debug logging is on.
  void Log(const std::string& label, const std::string& text);

  const AttributionSettings& settings() const { return m_Settings; }
  void setSettings(AttributionSettings settings) { m_Settings = std::move(settings); }
  // Hands over every callback due now and waits until each has run.
  void FlushCallbacksForTest() { m_Worker.Flush(); }

 private:
  std::string Rejection(const std::string& eventName) const;

  Runtime& m_Runtime;
  AttributionSettings m_Settings;
  ServiceWorker m_Worker;
  std::weak_ptr<IConversionDataReceiver> m_Receiver;
  std::string m_AppId;
  bool m_HasKey = false;
  bool m_Initialised = false;
  bool m_Started = false;
  bool m_Debug = false;
};

}  // namespace Engine::Services
