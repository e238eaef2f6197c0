#pragma once
// Stand-in for the store's in-app review service. Requests and launches complete
// at once with the scripted outcome and are recorded.
#include <functional>
#include <string>

namespace Engine::Services {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow, ErrorLaunchingFlow, PlayStoreNotFound };

class InAppReview {
 public:
  using Completion = std::function<void(ReviewErrorCode)>;
  static void RequestReviewFlow(const Completion& done);
  static void LaunchReviewFlow(const Completion& done);
  // Outcomes of the next calls (NoError by default).
  static void ScriptOutcomes(ReviewErrorCode request, ReviewErrorCode launch);
};

}  // namespace Engine::Services
