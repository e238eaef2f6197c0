#pragma once
// Stand-in for the store's in-app review service. A review is two asynchronous
// operations, as on a device: a request that yields the review information or
// an error, then a launch with that information that completes (or fails).
// Each operation is answered on the service's worker thread after a delay in
// real time and completes on the main thread (in the frame's post step), so a
// routine waits for it inside the frame loop.
//
// What each review attempt gets is scripted: the answers of
// content/services/review.json (see ReviewSettings::Load), then those a test
// scripts, in order; once they are used up, the settings' last answer holds.
// An answer is taken at each request: "success" (request and launch succeed),
// "requestError" (the request fails) or "launchError" (the request succeeds, the
// launch of its information fails). A launch with information that no request
// gave, or that was launched before, fails as the real service fails it.
// It is a runtime service: Runtime::Current().Service<InAppReview>().
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ServiceWorker.h"

namespace Engine {
class Runtime;
}

namespace Engine::Services {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };
enum class ReviewAnswer { Success, RequestError, LaunchError };
const char* ToString(ReviewErrorCode code);
const char* ToString(ReviewAnswer answer);

struct ReviewInfo {
  int id = 0;
};

// One request or launch. Read on the main thread; done once its answer arrived.
class ReviewOperation {
 public:
  bool isDone() const { return m_Done; }
  ReviewErrorCode error() const { return m_Error; }
  // The review information of a successful request.
  const std::optional<ReviewInfo>& info() const { return m_Info; }

 private:
  friend class InAppReview;
  bool m_Done = false;
  ReviewErrorCode m_Error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> m_Info;
};

struct ReviewSettings {
  static constexpr const char* k_File = "services/review.json";  // under the content folder
  std::vector<ReviewAnswer> answers{ReviewAnswer::Success};
  double delaySeconds = 0.3;  // from each call to its answer, in real time

  // Every key is optional; a missing file gives the defaults; a file that is
  // not JSON or holds a wrong value is an Engine::DataError naming file and key.
  static ReviewSettings Load(const std::filesystem::path& file);
};

class InAppReview {
 public:
  explicit InAppReview(Runtime& runtime);

  std::shared_ptr<const ReviewOperation> RequestReviewFlow();
  std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

  // The answers of the next requests, before those still left from the settings.
  void ScriptAnswers(const std::vector<ReviewAnswer>& answers);
  const ReviewSettings& settings() const { return m_Settings; }
  // Hands over every answer due now and waits until each has been posted to the
  // main thread (it completes in the next frame's post step).
  void FlushCallbacksForTest() { m_Worker.Flush(); }

 private:
  ReviewAnswer NextAnswer();
  void Answer(const std::shared_ptr<ReviewOperation>& operation, ReviewErrorCode error, std::optional<ReviewInfo> info,
              const char* call);

  Runtime& m_Runtime;
  ReviewSettings m_Settings;
  ServiceWorker m_Worker;
  std::deque<ReviewAnswer> m_Answers;
  // Launch outcome of each review information given and not launched yet.
  std::map<int, ReviewErrorCode> m_Launches;
  int m_NextInfo = 1;
};

}  // namespace Engine::Services
