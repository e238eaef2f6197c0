#pragma once
// A real HTTP server on 127.0.0.1 (an OS-chosen port) for the HTTP client's
// and the cross-promotion client's tests: it serves a folder below "/Trova/"
// and, on demand, answers a path with a fault instead. It records every path
// asked for, in order. The test starts it and stops it (or lets it go out of
// scope); a request held by the Hang fault is let go at once on Stop, so the
// server always stops promptly.
//
// Header-only: only the suites that use it link cpp-httplib.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
 public:
  enum class Fault {
    None,
    NotFound,     // 404
    ServerError,  // 500
    InvalidJson,  // 200 with text that is not JSON
    ShortBody,    // announces the file's length plus 1000, sends half, closes
    Hang,         // holds the request until Stop (at most k_HangLimit)
    NotImage,     // 200 with bytes that are no image
  };
  static constexpr std::chrono::seconds k_HangLimit{20};

  explicit LoopbackServer(std::filesystem::path root) : m_Root(std::move(root)) {
    m_Server.Get(R"(/Trova/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request.matches[1].str(), response);
    });
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) throw std::runtime_error("the loopback server cannot bind to 127.0.0.1");
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !m_Server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!m_Server.is_running()) {
      Stop();
      throw std::runtime_error("the loopback server did not start");
    }
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/Trova/"; }
  int port() const { return m_Port; }

  // The fault for a path below "/Trova/" ("AppsData/AppsList.txt").
  void SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(m_Lock);
    m_Faults[path] = fault;
  }
  std::vector<std::string> Requests() const {
    std::lock_guard lock(m_Lock);
    return m_Requests;
  }

  void Stop() {
    {
      std::lock_guard lock(m_Lock);
      m_Released = true;
    }
    m_Release.notify_all();
    m_Server.stop();
    if (m_Thread.joinable()) m_Thread.join();
  }

 private:
  void Serve(const std::string& path, httplib::Response& response) {
    Fault fault = Fault::None;
    {
      std::lock_guard lock(m_Lock);
      m_Requests.push_back(path);
      if (auto it = m_Faults.find(path); it != m_Faults.end()) fault = it->second;
    }
    switch (fault) {
      case Fault::NotFound: response.status = 404; return;
      case Fault::ServerError: response.status = 500; return;
      case Fault::InvalidJson: response.set_content("{\"gameList\": [ not json", "text/plain"); return;
      case Fault::NotImage: response.set_content("these bytes are no image", "image/jpeg"); return;
      case Fault::Hang: {
        std::unique_lock lock(m_Lock);
        m_Release.wait_for(lock, k_HangLimit, [this] { return m_Released; });
        response.status = 503;
        return;
      }
      default: break;
    }
    const std::filesystem::path file = m_Root / path;
    std::ifstream in(file, std::ios::binary);
    if (path.find("..") != std::string::npos || !in) {
      response.status = 404;
      return;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string body = bytes.str();
    const std::string type = file.extension() == ".jpg" ? "image/jpeg" : file.extension() == ".mp4" ? "video/mp4" : "text/plain";
    if (fault == Fault::ShortBody) {
      response.set_content_provider(body.size() + 1000, type,
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0) sink.write(body.data(), body.size() / 2);
                                      return false;  // closes the connection short of the announced length
                                    });
      return;
    }
    response.set_content(body, type);
  }

  std::filesystem::path m_Root;
  httplib::Server m_Server;
  int m_Port = 0;
  std::thread m_Thread;
  mutable std::mutex m_Lock;
  std::condition_variable m_Release;
  bool m_Released = false;
  std::map<std::string, Fault> m_Faults;
  std::vector<std::string> m_Requests;
};
