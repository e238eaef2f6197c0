#include "engine/services/InAppReview.h"

#include "engine/services/ServiceJournal.h"

namespace Engine::Services {
namespace {
ReviewErrorCode g_Request = ReviewErrorCode::NoError;
ReviewErrorCode g_Launch = ReviewErrorCode::NoError;
}  // namespace

void InAppReview::ScriptOutcomes(ReviewErrorCode request, ReviewErrorCode launch) {
  g_Request = request;
  g_Launch = launch;
}

void InAppReview::RequestReviewFlow(const Completion& done) {
  ServiceJournal::Get().Record("review", "RequestReviewFlow", {{"result", static_cast<int>(g_Request)}});
  if (done) done(g_Request);
}

void InAppReview::LaunchReviewFlow(const Completion& done) {
  ServiceJournal::Get().Record("review", "LaunchReviewFlow", {{"result", static_cast<int>(g_Launch)}});
  if (done) done(g_Launch);
}

}  // namespace Engine::Services
