#pragma once
// HTTP GET of text, of images decoded to a texture and of files written
// atomically (a runtime service), on libcurl. "file://" addresses are read the
// same way, so content shipped with the app serves offline.
//
//   auto request = Engine::HttpClient::Current().GetText(url);
//   co_await Engine::WaitUntil([request] { return request->isDone(); });
//   if (request->result() != Engine::HttpResult::Success) Log(request->error());
//
// Requests run one after another on one worker thread, started by the first
// request and joined when the client goes with its runtime (a transfer in
// flight is cut short and never completes). A request completes on the main
// thread, in the frame step that runs actions posted from worker threads
// (Runtime.h), with its fields set and then its callback called. With the
// runtime's worker waits on (Runtime::setWaitForWorkers) the frame phase Http
// waits for the worker, so a request completes in the same frame of every run.
//
// Every request has the connect and total time-outs of settings() at the moment
// it was made. Outcomes, each with its own error text:
//   Success          the whole body arrived with a status below 400
//   ConnectionError  nothing or only part of a body arrived (refused connection,
//                    unknown host, missing file, a body shorter than its
//                    announced length, a body over the size limit)
//   ProtocolError    the server answered with a status of 400 or more:
//                    "HTTP/1.1 404 Not Found"
//   Timeout          a time-out ran out: "Request timeout"
//   FileError        a file download could not be written or promoted
// A file download writes to a temporary file beside the target, flushes it to
// disk and renames it over the target only after a complete, successful
// transfer; otherwise the target is left as it was and the temporary removed.
// An image request whose body is not an image (or one too large to decode)
// succeeds with no texture.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/Texture2D.h"

namespace Engine {

class Runtime;

struct HttpSettings {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;  // the whole request, connecting included
  std::size_t maxBodyBytes = std::size_t{64} << 20;
};

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, Timeout, FileError };

enum class HttpBodyKind { Text, Texture, File };

// One request as its caller sees it. Read it on the main thread: its fields
// change only there, when it completes.
class HttpRequest {
 public:
  const std::string& url() const { return m_Url; }
  HttpBodyKind kind() const { return m_Kind; }
  bool isDone() const { return m_Result != HttpResult::InProgress; }
  HttpResult result() const { return m_Result; }
  // "" on success.
  const std::string& error() const { return m_Error; }
  // The status the server answered (200, 404, ...); 0 when none arrived.
  long responseCode() const { return m_ResponseCode; }
  // Text requests: the body.
  const std::string& text() const { return m_Text; }
  // Image requests: the decoded image, or null when the body is not an image.
  const std::shared_ptr<const Texture2D>& texture() const { return m_Texture; }
  // File requests: the target path.
  const std::filesystem::path& file() const { return m_File; }

 private:
  friend class HttpClient;
  std::string m_Url;
  HttpBodyKind m_Kind = HttpBodyKind::Text;
  HttpResult m_Result = HttpResult::InProgress;
  std::string m_Error;
  long m_ResponseCode = 0;
  std::string m_Text;
  std::shared_ptr<const Texture2D> m_Texture;
  std::filesystem::path m_File;
};

using HttpRequestPtr = std::shared_ptr<const HttpRequest>;
using HttpCallback = std::function<void(const HttpRequest&)>;

class HttpClient {
 public:
  static constexpr const char* k_TimeoutError = "Request timeout";

  explicit HttpClient(Runtime& runtime);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The current runtime's client.
  static HttpClient& Current();

  HttpSettings settings() const;
  void setSettings(const HttpSettings& settings);

  // Each request takes the given time-outs and size limit, else settings().
  HttpRequestPtr GetText(const std::string& url, HttpCallback onDone = {},
                         std::optional<HttpSettings> settings = std::nullopt);
  HttpRequestPtr GetTexture(const std::string& url, HttpCallback onDone = {},
                            std::optional<HttpSettings> settings = std::nullopt);
  // Downloads the body into the file at `target` (its folder must exist).
  HttpRequestPtr GetFile(const std::string& url, const std::filesystem::path& target, HttpCallback onDone = {},
                         std::optional<HttpSettings> settings = std::nullopt);

  // For tests and the runtime's worker wait: blocks until no request is queued
  // or running. What finished by then completes in the next posted step.
  void WaitForIdle();

 private:
  struct Job;
  HttpRequestPtr Enqueue(std::shared_ptr<HttpRequest> request, HttpCallback onDone,
                         const std::optional<HttpSettings>& settings);
  void WorkerLoop();

  Runtime& m_Runtime;
  mutable std::mutex m_Lock;  // guards everything below
  std::condition_variable m_Wake;
  std::condition_variable m_Idle;
  std::deque<std::shared_ptr<Job>> m_Jobs;
  HttpSettings m_Settings;
  bool m_Busy = false;
  std::atomic<bool> m_Stop{false};
  std::thread m_Worker;
};

}  // namespace Engine
