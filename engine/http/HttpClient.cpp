/*
 * Hands each request from the main thread to one worker and brings the result back as an action
 * posted to the main thread. Enqueue copies what the worker needs into a Job, WorkerLoop runs the
 * transfer without holding the lock, and the posted action fills the request and calls its
 * callback. The queue, the default settings and the busy flag are shared under m_Lock; m_Stop is
 * also read without it, so that a running transfer can see it.
 */
#include "engine/http/HttpClient.h"

#include <utility>

#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/http/HttpTransfer.h"

namespace Engine {

struct HttpClient::Job {
  std::shared_ptr<HttpRequest> request;  // touched on the main thread only
  HttpCallback onDone;
  // Copies for the worker, made on the main thread before the job is queued.
  std::string url;
  HttpBodyKind kind = HttpBodyKind::Text;
  std::filesystem::path target;
  HttpSettings settings;
};

HttpClient::HttpClient(Runtime& runtime) : m_Runtime(runtime) {
  runtime.AddWorkerWait([this] { WaitForIdle(); }, FramePhase::Http, "HTTP client worker wait");
}

HttpClient::~HttpClient() {
  {
    // Set under the lock so that the worker cannot test its wait condition, miss the change and
    // then sleep through the wake-up. Queued jobs are dropped without their callbacks being
    // called.
    std::lock_guard lock(m_Lock);
    m_Stop = true;
    m_Jobs.clear();
  }
  m_Wake.notify_all();
  m_Idle.notify_all();
  if (m_Worker.joinable()) m_Worker.join();
}

HttpClient& HttpClient::Current() { return Runtime::Current().Service<HttpClient>(); }

HttpSettings HttpClient::settings() const {
  std::lock_guard lock(m_Lock);
  return m_Settings;
}

void HttpClient::setSettings(const HttpSettings& settings) {
  std::lock_guard lock(m_Lock);
  m_Settings = settings;
}

HttpRequestPtr HttpClient::GetText(const std::string& url, HttpCallback onDone, std::optional<HttpSettings> settings) {
  auto request = std::make_shared<HttpRequest>();
  request->m_Url = url;
  request->m_Kind = HttpBodyKind::Text;
  return Enqueue(std::move(request), std::move(onDone), settings);
}

HttpRequestPtr HttpClient::GetTexture(const std::string& url, HttpCallback onDone,
                                      std::optional<HttpSettings> settings) {
  auto request = std::make_shared<HttpRequest>();
  request->m_Url = url;
  request->m_Kind = HttpBodyKind::Texture;
  return Enqueue(std::move(request), std::move(onDone), settings);
}

HttpRequestPtr HttpClient::GetFile(const std::string& url, const std::filesystem::path& target, HttpCallback onDone,
                                   std::optional<HttpSettings> settings) {
  auto request = std::make_shared<HttpRequest>();
  request->m_Url = url;
  request->m_Kind = HttpBodyKind::File;
  request->m_File = target;
  return Enqueue(std::move(request), std::move(onDone), settings);
}

HttpRequestPtr HttpClient::Enqueue(std::shared_ptr<HttpRequest> request, HttpCallback onDone,
                                   const std::optional<HttpSettings>& settings) {
  auto job = std::make_shared<Job>();
  job->request = request;
  job->onDone = std::move(onDone);
  job->url = request->m_Url;
  job->kind = request->m_Kind;
  job->target = request->m_File;
  {
    std::lock_guard lock(m_Lock);
    // Fixed at this moment, so a later setSettings does not affect requests already queued.
    job->settings = settings.value_or(m_Settings);
    m_Jobs.push_back(job);
    if (!m_Worker.joinable()) m_Worker = std::thread(&HttpClient::WorkerLoop, this);
  }
  m_Wake.notify_all();
  return request;
}

void HttpClient::WaitForIdle() {
  std::unique_lock lock(m_Lock);
  // With no worker started there is nothing to wait for, and m_Stop releases a waiter during
  // shutdown.
  m_Idle.wait(lock, [this] { return !m_Worker.joinable() || m_Stop || (m_Jobs.empty() && !m_Busy); });
}

void HttpClient::WorkerLoop() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(m_Lock);
      m_Wake.wait(lock, [this] { return m_Stop || !m_Jobs.empty(); });
      if (m_Stop) return;
      job = std::move(m_Jobs.front());
      m_Jobs.pop_front();
      // Set in the same locked section as the pop; otherwise WaitForIdle could see an empty queue
      // and no busy worker while a job is in hand.
      m_Busy = true;
    }
    auto outcome = std::make_shared<detail::HttpOutcome>();
    // An exception leaving the thread function would end the process, so a standard one becomes a
    // failed outcome instead.
    try {
      *outcome = detail::RunTransfer(job->url, job->kind, job->target, job->settings, m_Stop);
    } catch (const std::exception& e) {
      outcome->result = HttpResult::ConnectionError;
      outcome->error = std::string("The HTTP transfer failed unexpectedly: ") + e.what();
    }
    if (!m_Stop) {
      // The job goes with the action, so the caller's callback (and whatever it
      // holds) is released on the main thread.
      m_Runtime.PostToMainThread([job = std::move(job), outcome] {
        // Main thread: the request takes what the worker found, then its caller hears.
        HttpRequest& request = *job->request;
        request.m_ResponseCode = outcome->responseCode;
        request.m_Text = std::move(outcome->text);
        request.m_Texture = std::move(outcome->texture);
        request.m_Error = std::move(outcome->error);
        // Set before the callback, so isDone() is already true inside it. The job holds the
        // request, so the callback runs even if the caller dropped its pointer.
        request.m_Result = outcome->result;
        if (job->onDone) job->onDone(request);
      });
    }
    job.reset();
    {
      // Cleared only after the completion is posted, so once WaitForIdle sees the worker idle,
      // that action is already queued for the main thread.
      std::lock_guard lock(m_Lock);
      m_Busy = false;
    }
    m_Idle.notify_all();
  }
}

}  // namespace Engine
