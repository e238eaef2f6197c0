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
//
// In memory the journal keeps the latest calls only (at least k_KeptCalls; the
// oldest are dropped in blocks), so a long session's memory stays flat; the
// verdicts of event calls are tallied as they are recorded, so what the
// services accepted and rejected is known for the whole run. The file is
// opened once, appended to, and flushed after every line, so a reader sees
// each line as soon as the call is recorded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The event calls of one service that carried a verdict ("accepted": true or false).
struct ServiceVerdicts {
  std::string service;
  int accepted = 0;
  int rejected = 0;
};

class ServiceJournal {
 public:
  static constexpr const char* k_FileName = "services.jsonl";
  static constexpr const char* k_RunStart = "run-start";
  // Calls kept in memory at least; up to twice as many before the oldest
  // k_KeptCalls are dropped at once.
  static constexpr std::size_t k_KeptCalls = 256;

  // Made by the runtime on first use (Runtime::Service<ServiceJournal>()).
  explicit ServiceJournal(Runtime& runtime);

  // The current runtime's journal. Throws std::logic_error when no runtime is
  // running: there is no process-wide journal to fall back on.
  static ServiceJournal& Get();

  void Record(std::string service, std::string call, nlohmann::json arguments = nlohmann::json::object());
  // The latest calls, oldest first.
  const std::vector<ServiceCall>& calls() const { return m_Calls; }
  std::vector<ServiceCall> CallsOf(const std::string& service) const;
  // Per service, in the order each first recorded a verdict: every call since
  // the journal began (or since Clear), dropped ones included.
  const std::vector<ServiceVerdicts>& verdicts() const { return m_Verdicts; }
  void Clear();
  // Called with each call as it is recorded. The window kept in memory is
  // shorter than a long session, so whoever counts calls over a whole run
  // (the runner's summary) counts them here. One listener; empty removes it.
  void SetListener(std::function<void(const ServiceCall&)> listener) { m_Listener = std::move(listener); }
  // The folder the journal file is written to; empty writes no file.
  void SetFolder(std::filesystem::path folder);
  // This run's identifier: the wall-clock time it began (UTC), the process and
  // a random part, unique across the runs that share a data folder.
  const std::string& runId() const { return m_RunId; }
  // Writes the run's start record, with the details (an object: seed, options)
  // beside the run, time and frame. Call it once, before the stand-ins record.
  void BeginRun(const nlohmann::json& details);

 private:
  void Append(const nlohmann::json& line);
  void AppendText(const std::string& text);
  // One call's line, as Append of the object holding its members would write it.
  void AppendCall(const std::string& service, const std::string& call, const nlohmann::json& arguments,
                  double time, std::int64_t frame);
  void Tally(const std::string& service, const nlohmann::json& arguments);

  Runtime& m_Runtime;
  std::string m_RunId;
  std::vector<ServiceCall> m_Calls;
  std::vector<ServiceVerdicts> m_Verdicts;
  std::filesystem::path m_Folder;
  std::ofstream m_File;  // open on m_Folder's file from the first line on
  std::string m_Line;    // a call's line, its buffer kept from one call to the next
  std::function<void(const ServiceCall&)> m_Listener;
};

}  // namespace Engine::Services
