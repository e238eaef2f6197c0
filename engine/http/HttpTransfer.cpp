#include "engine/http/HttpTransfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace Engine::detail {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A temporary file beside the target, removed unless it was promoted.
class PartFile {
 public:
  explicit PartFile(const std::filesystem::path& target) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".part-XXXXXX")).string();
    m_Fd = ::mkstemp(pattern.data());
    if (m_Fd >= 0) m_Path = pattern;
    else m_Error = std::strerror(errno);
  }
  ~PartFile() {
    if (m_Fd >= 0) ::close(m_Fd);
    if (!m_Path.empty()) {
      std::error_code ec;
      std::filesystem::remove(m_Path, ec);
    }
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool open() const { return m_Fd >= 0; }
  const std::string& error() const { return m_Error; }

  bool Write(const char* data, std::size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(m_Fd, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        m_Error = std::strerror(errno);
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  // Flushes the bytes to disk, renames the file over the target and flushes
  // the folder, so that a crash leaves either the old target or the new one.
  bool Promote(const std::filesystem::path& target) {
    if (::fsync(m_Fd) != 0 || ::close(m_Fd) != 0) {
      m_Fd = -1;
      m_Error = std::strerror(errno);
      return false;
    }
    m_Fd = -1;
    if (::rename(m_Path.c_str(), target.c_str()) != 0) {
      m_Error = std::strerror(errno);
      return false;
    }
    m_Path.clear();
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }

 private:
  int m_Fd = -1;
  std::string m_Path;
  std::string m_Error;
};

struct Sink {
  HttpBodyKind kind;
  std::size_t limit;
  std::size_t received = 0;
  bool overLimit = false;
  bool writeFailed = false;
  std::string body;
  PartFile* file = nullptr;
  const std::atomic<bool>* stop = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const std::size_t bytes = size * count;
  if (bytes > sink.limit - sink.received) {
    sink.overLimit = true;
    return 0;  // aborts the transfer
  }
  sink.received += bytes;
  if (sink.file != nullptr) {
    if (!sink.file->Write(data, bytes)) {
      sink.writeFailed = true;
      return 0;
    }
  } else {
    sink.body.append(data, bytes);
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& sink = *static_cast<Sink*>(user);
  return sink.stop->load() ? 1 : 0;
}

long Milliseconds(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

std::string StatusText(long code) {
  const char* reason = "";
  switch (code) {
    case 400: reason = "Bad Request"; break;
    case 401: reason = "Unauthorized"; break;
    case 403: reason = "Forbidden"; break;
    case 404: reason = "Not Found"; break;
    case 408: reason = "Request Timeout"; break;
    case 410: reason = "Gone"; break;
    case 429: reason = "Too Many Requests"; break;
    case 500: reason = "Internal Server Error"; break;
    case 502: reason = "Bad Gateway"; break;
    case 503: reason = "Service Unavailable"; break;
    case 504: reason = "Gateway Timeout"; break;
    default: break;
  }
  std::string text = "HTTP/1.1 " + std::to_string(code);
  if (*reason != '\0') text += std::string(" ") + reason;
  return text;
}

HttpOutcome RunTransfer(const std::string& url, HttpBodyKind kind, const std::filesystem::path& target,
                        const HttpSettings& settings, const std::atomic<bool>& stop) {
  InitCurlOnce();
  HttpOutcome outcome;
  std::unique_ptr<PartFile> part;
  if (kind == HttpBodyKind::File) {
    part = std::make_unique<PartFile>(target);
    if (!part->open()) {
      outcome.result = HttpResult::FileError;
      outcome.error = "Could not write " + target.filename().string() + ": " + part->error();
      return outcome;
    }
  }

  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    outcome.error = "Could not start the HTTP transfer";
    return outcome;
  }
  Sink sink{kind, settings.maxBodyBytes};
  sink.file = part.get();
  sink.stop = &stop;
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t announced = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  curl_easy_cleanup(curl);
  outcome.responseCode = status;

  if (code == CURLE_OPERATION_TIMEDOUT) {
    outcome.result = HttpResult::Timeout;
    outcome.error = HttpClient::k_TimeoutError;
    return outcome;
  }
  if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    outcome.error = "Response body is larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
    return outcome;
  }
  if (sink.writeFailed) {
    outcome.result = HttpResult::FileError;
    outcome.error = "Could not write " + target.filename().string() + ": " + part->error();
    return outcome;
  }
  if (code != CURLE_OK) {
    outcome.error = detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(code));
    return outcome;
  }
  if (status >= 400) {
    outcome.result = HttpResult::ProtocolError;
    outcome.error = StatusText(status);
    return outcome;
  }
  // libcurl reports a connection closed before the announced length; this
  // holds the line for every other way a body can come up short.
  if (announced >= 0 && static_cast<std::size_t>(announced) != sink.received) {
    outcome.error = "Transferred a partial file (" + std::to_string(sink.received) + " of " +
                    std::to_string(announced) + " bytes)";
    return outcome;
  }

  switch (kind) {
    case HttpBodyKind::Text: outcome.text = std::move(sink.body); break;
    case HttpBodyKind::Texture: outcome.texture = DecodeImage(sink.body, url); break;
    case HttpBodyKind::File:
      if (!part->Promote(target)) {
        outcome.result = HttpResult::FileError;
        outcome.error = "Could not write " + target.filename().string() + ": " + part->error();
        return outcome;
      }
      break;
  }
  outcome.result = HttpResult::Success;
  return outcome;
}

}  // namespace Engine::detail
