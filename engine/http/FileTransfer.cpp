// file:// addresses, read straight from the file system with the outcomes and
// limits of a network transfer (HttpClient.h), so the content shipped with the
// app serves offline without the network library. The address is taken as
// libcurl takes it: "file:///path", "file://localhost/path" or "file:/path",
// percent escapes decoded, a query or fragment ignored; another host, a bad
// escape or an escaped NUL is a malformed address.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "engine/http/HttpTransfer.h"
#include "engine/http/PartFile.h"

namespace Engine::detail {
namespace {

constexpr const char* k_BadAddress = "URL using bad/illegal format or missing URL";
constexpr std::size_t k_ChunkBytes = 64 * 1024;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path a file address names, or nothing when it names none.
std::optional<std::string> LocalPath(std::string_view url) {
  std::string_view rest = url.substr(std::string_view("file:").size());
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    constexpr std::string_view k_Localhost = "localhost";
    if (!host.empty() && !(host.size() == k_Localhost.size() && StartsWithIgnoringCase(host, k_Localhost)))
      return std::nullopt;
    if (slash == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(slash);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (!rest.starts_with('/')) return std::nullopt;
  std::string path;
  path.reserve(rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
    if (low < 0) return std::nullopt;
    const char c = static_cast<char>(high * 16 + low);
    if (c == '\0') return std::nullopt;
    path += c;
    i += 2;
  }
  return path;
}

// Closes the descriptor however the read ends.
struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool IsFileAddress(std::string_view url) { return StartsWithIgnoringCase(url, "file:"); }

HttpOutcome RunFileTransfer(const std::string& url, HttpBodyKind kind, const std::filesystem::path& target,
                            const HttpSettings& settings, const std::atomic<bool>& stop) {
  HttpOutcome outcome;  // a connection error until it succeeds; file reads answer no status
  const std::optional<std::string> path = LocalPath(url);
  if (!path) {
    outcome.error = k_BadAddress;
    return outcome;
  }
  // Non-blocking, so that a pipe at the path cannot hold the worker; only a
  // regular file is read.
  const FileCloser in{::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat info {};
  if (in.fd < 0 || ::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    outcome.error = "Couldn't open file " + *path;
    return outcome;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > settings.maxBodyBytes) {
    outcome.error = BodyTooLarge(settings);
    return outcome;
  }
  std::unique_ptr<PartFile> part;
  if (!OpenPart(kind, target, part, outcome)) return outcome;

  std::string body;
  if (!part) body.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, k_ChunkBytes> chunk;
  std::size_t received = 0;
  for (;;) {
    if (stop.load()) {
      outcome.error = "Callback aborted";
      return outcome;
    }
    const ssize_t n = ::read(in.fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      outcome.error = "Couldn't read file " + *path + ": " + std::strerror(errno);
      return outcome;
    }
    if (n == 0) break;
    const auto bytes = static_cast<std::size_t>(n);
    if (bytes > settings.maxBodyBytes - received) {  // the file grew while it was read
      outcome.error = BodyTooLarge(settings);
      return outcome;
    }
    received += bytes;
    if (!part) {
      body.append(chunk.data(), bytes);
    } else if (!part->Write(chunk.data(), bytes)) {
      return FailWriting(std::move(outcome), target, *part);
    }
  }

  return Deliver(std::move(outcome), kind, body, url, part.get(), target);
}

}  // namespace Engine::detail
