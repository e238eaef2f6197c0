#pragma once
// Stand-in for the product-analytics service: design events (a name of up to
// five ':'-separated parts, with or without a value), progression events
// (start, complete, fail), custom dimensions, an error-report cap and
// exception-type error entries.
//
// It accepts or rejects each event by the rules the real service documents and
// writes both to the service journal (service "productAnalytics"), a rejection
// with its reason, so a session shows what the service would have dropped:
//   - an event id has at most 5 parts separated by ':', each 1..64 characters of
//     letters, digits, space and "-_.()!?"; a progression name is one such part;
//   - a value must be finite;
//   - events before Initialize are dropped, as the real service drops them (it
//     keeps no queue before it is initialised);
//   - custom dimension 1 takes only a value from the list set before Initialize;
//   - error entries count against the error-report cap (100 unless set).
// Every call completes at once on the calling thread (the real service reports
// nothing back). It is a runtime service: Runtime::Current().Service<ProductAnalytics>().
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::Services {

enum class ProgressionStatus { Start, Complete, Fail };
const char* ToString(ProgressionStatus status);

struct ProductAnalyticsSettings {
  std::vector<std::string> customDimensions01;
  std::vector<std::string> customDimensions02;
  std::vector<std::string> customDimensions03;
};

class ProductAnalytics {
 public:
  static constexpr int k_MaxEventIdParts = 5;
  static constexpr std::size_t k_MaxPartLength = 64;
  static constexpr int k_DefaultMaxErrorReports = 100;

  explicit ProductAnalytics(Runtime&) {}

  // The settings the service reads when it is initialised.
  ProductAnalyticsSettings& settings() { return m_Settings; }
  void Initialize();
  bool initialized() const { return m_Initialized; }

  void SetMaxErrorReports(int cap);
  int maxErrorReports() const { return m_MaxErrorReports; }

  // True when accepted.
  bool NewDesignEvent(const std::string& eventId);
  bool NewDesignEvent(const std::string& eventId, double value);
  bool NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
  bool SetCustomDimension01(const std::string& dimension);
  // An exception-type error entry: the message with its stack trace.
  bool NewExceptionEvent(const std::string& message, const std::string& stackTrace);
  const std::string& customDimension01() const { return m_CustomDimension01; }

  // Empty when the id is valid, else why not ("part 2 is empty", ...).
  static std::string CheckEventId(std::string_view eventId);
  static std::string CheckPart(std::string_view part);

 private:
  bool DesignEvent(const std::string& eventId, const double* value);

  ProductAnalyticsSettings m_Settings;
  bool m_Initialized = false;
  int m_MaxErrorReports = k_DefaultMaxErrorReports;
  int m_ErrorReports = 0;
  std::string m_CustomDimension01;
};

}  // namespace Engine::Services
