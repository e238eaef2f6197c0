#pragma once
// Every call a service stand-in receives is recorded in memory, for tests and the
// runner, and appended as one JSON line to "services.jsonl" in the data folder, so
// a session can be inspected after it ran.
//
// Each line carries the run it belongs to, the simulated time and the frame:
//   {"run":"20261230T142300Z-4711-9f2c","time":12.5,"frame":750,
//    "service":"haptics","call":"Play","arguments":{...}}
// The file is appended to across runs; a run that calls BeginRun starts its
// lines with a start record naming the run and what it was asked to do
//   {"run":"...","time":0,"frame":0,"record":"run-start", ...details}
// so a file holding several runs splits at those records (or by "run").
//
// Each runtime has its own journal (a runtime service), so what one runtime's
// stand-ins record never shows in another's. Main thread only, like the
// stand-ins' calls.
#include <cstdint>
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
  double time = 0;          // the runtime's unscaled time when it was recorded
  std::int64_t frame = 0;   // the runtime's frame count then
};

class ServiceJournal {
 public:
  static constexpr const char* k_FileName = "services.jsonl";
  static constexpr const char* k_RunStart = "run-start";

  // Made by the runtime on first use (Runtime::Service<ServiceJournal>()).
  explicit ServiceJournal(Runtime& runtime);

  // The current runtime's journal. Throws std::logic_error when no runtime is
  // running: there is no process-wide journal to fall back on.
  static ServiceJournal& Get();

  void Record(std::string service, std::string call, nlohmann::json arguments = nlohmann::json::object());
  const std::vector<ServiceCall>& calls() const { return m_Calls; }
  std::vector<ServiceCall> CallsOf(const std::string& service) const;
  void Clear() { m_Calls.clear(); }
  // The folder the journal file is written to; empty writes no file.
  void SetFolder(std::filesystem::path folder) { m_Folder = std::move(folder); }
  // This run's identifier: the wall-clock time it began (UTC), the process and
  // a random part, unique across the runs that share a data folder.
  const std::string& runId() const { return m_RunId; }
  // Writes the run's start record, with the details (an object: seed, options)
  // beside the run, time and frame. Call it once, before the stand-ins record.
  void BeginRun(const nlohmann::json& details);

 private:
  void Append(const nlohmann::json& line) const;

  Runtime& m_Runtime;
  std::string m_RunId;
  std::vector<ServiceCall> m_Calls;
  std::filesystem::path m_Folder;
};

}  // namespace Engine::Services
