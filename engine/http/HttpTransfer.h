#pragma once
// One GET, run by the HTTP client's worker thread (HttpClient.h):
// what it found is an outcome, handed to the main thread afterwards.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/http/HttpClient.h"

namespace Engine::detail {

class PartFile;

struct HttpOutcome {
  HttpResult result = HttpResult::ConnectionError;
  std::string error;
  long responseCode = 0;
  std::string text;
  std::shared_ptr<const Texture2D> texture;
};

// `stop` cuts the transfer short (the client is going away). A file:// address
// is read by RunFileTransfer; every other one goes to libcurl, loaded then
// (CurlLibrary.h).
HttpOutcome RunTransfer(const std::string& url, HttpBodyKind kind, const std::filesystem::path& target,
                        const HttpSettings& settings, const std::atomic<bool>& stop);

// "file:..." in any letter case.
bool IsFileAddress(std::string_view url);
// A file:// address read from the file system, with the outcomes of a transfer.
HttpOutcome RunFileTransfer(const std::string& url, HttpBodyKind kind, const std::filesystem::path& target,
                            const HttpSettings& settings, const std::atomic<bool>& stop);

// The error of a body over the size limit.
std::string BodyTooLarge(const HttpSettings& settings);
// For a File download, its temporary file, opened; null for the other kinds.
// False when the file could not be opened (`outcome` then says why).
bool OpenPart(HttpBodyKind kind, const std::filesystem::path& target, std::unique_ptr<PartFile>& part,
              HttpOutcome& outcome);
// Ends `outcome` as a failed write of the download's temporary file.
HttpOutcome FailWriting(HttpOutcome&& outcome, const std::filesystem::path& target, const PartFile& part);
// Ends a transfer whose body arrived in full: hands it over as `kind` asks (the
// text, the decoded image, or the temporary file moved to `target`) and marks
// the outcome a success, or a file error when that move fails.
HttpOutcome Deliver(HttpOutcome&& outcome, HttpBodyKind kind, std::string& body, const std::string& url, PartFile* part,
                     const std::filesystem::path& target);

// The image in the bytes as RGBA, or null when they hold none (or one larger
// than the decoder's bounds).
std::shared_ptr<const Texture2D> DecodeImage(const std::string& bytes, const std::string& name);

// "HTTP/1.1 404 Not Found".
std::string StatusText(long code);

}  // namespace Engine::detail
