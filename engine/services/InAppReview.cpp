/*
 * Plays out store reviews from a queue of scripted answers. A request takes the next answer, which
 * settles both steps: either the request fails, or it yields a numbered ReviewInfo whose launch
 * result is stored until LaunchReviewFlow looks it up. Both calls return an unfinished
 * ReviewOperation, which Answer completes later by way of the service worker and then the main
 * thread. The caller keeps the operation and checks isDone over the following frames.
 */
#include "engine/services/InAppReview.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceJournal.h"

namespace Engine::Services {
namespace {

constexpr const char* k_Service = "review";

ReviewAnswer ReadAnswer(const std::string& text, const std::string& where) {
  if (text == "success") return ReviewAnswer::Success;
  if (text == "requestError") return ReviewAnswer::RequestError;
  if (text == "launchError") return ReviewAnswer::LaunchError;
  throw DataError(where + ": unknown answer \"" + text.substr(0, 40) +
                  "\" (success, requestError or launchError)");
}

}  // namespace

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
  }
  return "?";
}

// The words match those ReadAnswer accepts, so a journal entry shows an answer as the settings
// file spells it.
const char* ToString(ReviewAnswer answer) {
  switch (answer) {
    case ReviewAnswer::Success: return "success";
    case ReviewAnswer::RequestError: return "requestError";
    case ReviewAnswer::LaunchError: return "launchError";
  }
  return "?";
}

ReviewSettings ReviewSettings::Load(const std::filesystem::path& file) {
  ReviewSettings s;
  std::error_code ec;
  // With an error code passed, exists returns false instead of throwing, so a path that cannot be
  // examined also gives the defaults.
  if (!std::filesystem::exists(file, ec)) return s;
  const Json data = ReadJsonFile(file);
  const std::string where = file.string();
  if (!data.is_object()) throw DataError(where + ": the settings are not a JSON object");
  try {
    if (data.contains("delaySeconds")) s.delaySeconds = data.at("delaySeconds").get<double>();
    if (data.contains("answers")) {
      // Drops the default Success, which would otherwise stay in front of the answers from the
      // file.
      s.answers.clear();
      for (const Json& a : data.at("answers")) s.answers.push_back(ReadAnswer(a.get<std::string>(), where + ": answers"));
      // NextAnswer reads the front of the queue without a test, so at least one answer must be
      // there from the start.
      if (s.answers.empty()) throw DataError(where + ": answers: the list is empty");
    }
  } catch (const nlohmann::json::exception& e) {
    throw DataError(where + ": " + e.what());
  }
  return s;
}

InAppReview::InAppReview(Runtime& runtime)
    : m_Runtime(runtime), m_Worker(runtime, FramePhase::ReviewDelivery, "review service") {
  try {
    m_Settings = ReviewSettings::Load(runtime.contentDir() / ReviewSettings::k_File);
  } catch (const std::exception& e) {
    Logger::Default().LogError(std::string("review service: ") + e.what() + "; every review succeeds");
    m_Settings = ReviewSettings{};
  }
  m_Answers.assign(m_Settings.answers.begin(), m_Settings.answers.end());
}

void InAppReview::ScriptAnswers(const std::vector<ReviewAnswer>& answers) {
  // Goes in front of what is left: with success remaining, scripting launchError and requestError
  // gives launchError, requestError, then success from there on. A second call likewise goes
  // before the rest of the first.
  m_Answers.insert(m_Answers.begin(), answers.begin(), answers.end());
}

ReviewAnswer InAppReview::NextAnswer() {
  // The last answer holds once the script is used up.
  const ReviewAnswer answer = m_Answers.front();
  if (m_Answers.size() > 1) m_Answers.pop_front();
  return answer;
}

void InAppReview::Answer(const std::shared_ptr<ReviewOperation>& operation, ReviewErrorCode error,
                         std::optional<ReviewInfo> info, const char* call) {
  // A local pointer lets the lambdas capture the runtime instead of this. They also share
  // ownership of the operation, so it survives a caller that drops it. The call name is held as a
  // bare pointer and must outlive the answer, as a string literal does.
  Runtime* runtime = &m_Runtime;
  m_Worker.Post(m_Settings.delaySeconds, [runtime, operation, error, info, call] {
    // The answer is read on the main thread only.
    runtime->PostToMainThread([operation, error, info, call] {
      operation->m_Error = error;
      operation->m_Info = info;
      operation->m_Done = true;
      nlohmann::json arguments{{"error", ToString(error)}};
      if (info) arguments["info"] = info->id;
      ServiceJournal::Get().Record(k_Service, call, std::move(arguments));
    });
  });
}

std::shared_ptr<const ReviewOperation> InAppReview::RequestReviewFlow() {
  auto operation = std::make_shared<ReviewOperation>();
  const ReviewAnswer answer = NextAnswer();
  ServiceJournal::Get().Record(k_Service, "RequestReviewFlow", {{"answer", ToString(answer)}});
  if (answer == ReviewAnswer::RequestError) {
    Answer(operation, ReviewErrorCode::ErrorRequestingFlow, std::nullopt, "RequestReviewFlowDone");
  } else {
    // Only a successful request uses up a number: success, requestError, success give 1, none, 2.
    const ReviewInfo info{m_NextInfo++};
    m_Launches[info.id] =
        answer == ReviewAnswer::LaunchError ? ReviewErrorCode::ErrorLaunchingFlow : ReviewErrorCode::NoError;
    Answer(operation, ReviewErrorCode::NoError, info, "RequestReviewFlowDone");
  }
  return operation;
}

std::shared_ptr<const ReviewOperation> InAppReview::LaunchReviewFlow(const ReviewInfo& info) {
  auto operation = std::make_shared<ReviewOperation>();
  // An id missing from the map keeps this error. Erasing a found entry makes the information good
  // for one launch, so launching id 1 twice gives its stored result, then ErrorLaunchingFlow.
  ReviewErrorCode error = ReviewErrorCode::ErrorLaunchingFlow;
  if (const auto it = m_Launches.find(info.id); it != m_Launches.end()) {
    error = it->second;
    m_Launches.erase(it);
  }
  ServiceJournal::Get().Record(k_Service, "LaunchReviewFlow", {{"info", info.id}});
  Answer(operation, error, std::nullopt, "LaunchReviewFlowDone");
  return operation;
}

}  // namespace Engine::Services
