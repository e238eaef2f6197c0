/*
 * Performs one blocking GET with libcurl and sorts what happened into an outcome. RunTransfer
 * opens the temporary file first when the body goes to disk, then lets libcurl push the body
 * through OnBody into a Sink on its stack, while OnProgress polls the stop flag. The callbacks can
 * only abort, so they leave their reason in the Sink, and RunTransfer reads it back once the
 * transfer returns. The failure checks run from the most specific to the most general, and Deliver
 * is reached only when none of them matched. A new outcome already says ConnectionError, so
 * several early returns set just the error text.
 */
#include "engine/http/HttpTransfer.h"

#include <curl/curl.h>

#include <utility>

#include "engine/http/CurlLibrary.h"
#include "engine/http/PartFile.h"

namespace Engine::detail {
namespace {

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
  // Written as a subtraction so that the sum cannot overflow; received never passes limit, so the
  // difference cannot wrap. With limit 100 and 90 received, a chunk of 10 is taken and one of 11
  // is refused whole.
  if (bytes > sink.limit - sink.received) {
    sink.overLimit = true;
    return 0;  // aborts the transfer
  }
  sink.received += bytes;
  if (sink.file != nullptr) {
    if (!sink.file->Write(data, bytes)) {
      sink.writeFailed = true;
      // Any count other than the one offered makes libcurl stop with a write error; the flag tells
      // this case from the size limit.
      return 0;
    }
  } else {
    sink.body.append(data, bytes);
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& sink = *static_cast<Sink*>(user);
  // Non-zero makes libcurl abort the transfer, which then ends as an ordinary failure with the
  // default ConnectionError result.
  return sink.stop->load() ? 1 : 0;
}

// Rounds to the nearest millisecond: 0.25 s gives 250.5, cut to 250. Zero and negative settings
// become 0, which libcurl takes as no total limit, or as its own default for the connect timeout.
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
  // A code without an entry above gets no trailing space: 418 gives "HTTP/1.1 418".
  if (*reason != '\0') text += std::string(" ") + reason;
  return text;
}

HttpOutcome FailWriting(HttpOutcome&& outcome, const std::filesystem::path& target, const PartFile& part) {
  outcome.result = HttpResult::FileError;
  outcome.error = "Could not write " + target.filename().string() + ": " + part.error();
  return outcome;
}

std::string BodyTooLarge(const HttpSettings& settings) {
  return "Response body is larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
}

bool OpenPart(HttpBodyKind kind, const std::filesystem::path& target, std::unique_ptr<PartFile>& part,
              HttpOutcome& outcome) {
  if (kind != HttpBodyKind::File) return true;
  // The caller owns the file through `part`, so each early return after this point also removes
  // the temporary.
  part = std::make_unique<PartFile>(target);
  if (part->open()) return true;
  outcome = FailWriting(std::move(outcome), target, *part);
  return false;
}

HttpOutcome Deliver(HttpOutcome&& outcome, HttpBodyKind kind, std::string& body, const std::string& url, PartFile* part,
                     const std::filesystem::path& target) {
  switch (kind) {
    case HttpBodyKind::Text: outcome.text = std::move(body); break;
    // A null image still ends as Success; the caller has to look at the texture itself.
    case HttpBodyKind::Texture: outcome.texture = DecodeImage(body, url); break;
    case HttpBodyKind::File:
      // Needs the open part from OpenPart. Until this call the target is untouched.
      if (!part->Promote(target)) return FailWriting(std::move(outcome), target, *part);
      break;
  }
  outcome.result = HttpResult::Success;
  return outcome;
}

HttpOutcome RunTransfer(const std::string& url, HttpBodyKind kind, const std::filesystem::path& target,
                        const HttpSettings& settings, const std::atomic<bool>& stop) {
  if (IsFileAddress(url)) return RunFileTransfer(url, kind, target, settings, stop);
  HttpOutcome outcome;
  const CurlLibrary* lib = CurlLibrary::Get();
  if (lib == nullptr) {
    outcome.error = CurlLibrary::LoadError();
    return outcome;
  }
  std::unique_ptr<PartFile> part;
  if (!OpenPart(kind, target, part, outcome)) return outcome;

  CURL* curl = lib->easy_init();
  if (curl == nullptr) {
    outcome.error = "Could not start the HTTP transfer";
    return outcome;
  }
  // Sink, error buffer and part are locals that libcurl or the callbacks hold by pointer, so they
  // must outlive easy_cleanup.
  Sink sink{kind, settings.maxBodyBytes};
  sink.file = part.get();
  sink.stop = &stop;
  char detail[CURL_ERROR_SIZE] = {};
  lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib->easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // A sixth redirect fails the transfer.
  lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which is not workable off the main thread.
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
  lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutSeconds));
  // Refuses early when the server announces too large a length; OnBody still enforces the limit
  // when no length is announced.
  lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  lib->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // Progress reporting is off by default, and without this line OnProgress would not be called and
  // `stop` would have no effect.
  lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

  const CURLcode code = lib->easy_perform(curl);
  long status = 0;
  // Read before easy_cleanup frees the handle. The status stays 0 when no response arrived, and
  // the length stays -1 when none was announced.
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t announced = -1;
  lib->easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  lib->easy_cleanup(curl);
  outcome.responseCode = status;

  if (code == CURLE_OPERATION_TIMEDOUT) {
    outcome.result = HttpResult::Timeout;
    outcome.error = HttpClient::k_TimeoutError;
    return outcome;
  }
  // Tested ahead of the general check: a chunk refused by OnBody surfaces as a plain write error,
  // whose text would hide the real cause.
  if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
    outcome.error = BodyTooLarge(settings);
    return outcome;
  }
  if (sink.writeFailed) {
    // writeFailed is set only when the sink has a file, so `part` is not null here.
    return FailWriting(std::move(outcome), target, *part);
  }
  if (code != CURLE_OK) {
    // The buffer holds the detailed message when libcurl wrote one; otherwise the generic text for
    // the code is used.
    outcome.error = detail[0] != '\0' ? std::string(detail) : std::string(lib->easy_strerror(code));
    return outcome;
  }
  // libcurl counts an error page as a completed transfer, so the status is checked here. For a
  // File download the page went into the temporary, which is dropped on return.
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

  return Deliver(std::move(outcome), kind, sink.body, url, part.get(), target);
}

}  // namespace Engine::detail
