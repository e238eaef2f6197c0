#pragma once
// Every call a service stand-in receives is recorded in memory, for tests and the
// runner, and appended as one JSON line to "services.jsonl" in the data folder, so
// a session can be inspected after it ran.
//
// Each runtime has its own journal (a runtime service), so what one runtime's
// stand-ins record never shows in another's. Main thread only, like the
// stand-ins' calls.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}

namespace Engine::Services {

struct ServiceCall {
  std::string service;
  std::string call;
  nlohmann::json arguments;
};

class ServiceJournal {
 public:
  // Made by the runtime on first use (Runtime::Service<ServiceJournal>()).
  explicit ServiceJournal(Runtime&) {}

  // The current runtime's journal. Throws std::logic_error when no runtime is
  // running: there is no process-wide journal to fall back on.
  static ServiceJournal& Get();

  void Record(std::string service, std::string call, nlohmann::json arguments = nlohmann::json::object());
  const std::vector<ServiceCall>& calls() const { return m_Calls; }
  std::vector<ServiceCall> CallsOf(const std::string& service) const;
  void Clear() { m_Calls.clear(); }
  // The folder the journal file is written to; empty writes no file.
  void SetFolder(std::filesystem::path folder) { m_Folder = std::move(folder); }

 private:
  std::vector<ServiceCall> m_Calls;
  std::filesystem::path m_Folder;
};

}  // namespace Engine::Services
