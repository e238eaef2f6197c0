#include "engine/services/ServiceJournal.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine::Services {
namespace {

std::string MakeRunId() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  char random[8];
  std::snprintf(random, sizeof random, "%04x", static_cast<unsigned>(std::random_device{}() & 0xffffu));
  return std::string(stamp) + "-" + std::to_string(::getpid()) + "-" + random;
}

}  // namespace

ServiceJournal::ServiceJournal(Runtime& runtime) : m_Runtime(runtime), m_RunId(MakeRunId()) {}

ServiceJournal& ServiceJournal::Get() {
  if (!Runtime::HasCurrent())
    throw std::logic_error("ServiceJournal::Get: no engine runtime is running (each runtime owns its journal)");
  return Runtime::Current().Service<ServiceJournal>();
}

void ServiceJournal::Append(const nlohmann::json& line) const {
  if (m_Folder.empty()) return;
  std::ofstream out(m_Folder / k_FileName, std::ios::app);
  if (out) out << line.dump() << '\n';
}

void ServiceJournal::BeginRun(const nlohmann::json& details) {
  nlohmann::json line = {{"run", m_RunId},
                         {"time", m_Runtime.time().unscaledTime},
                         {"frame", m_Runtime.time().frameCount},
                         {"record", k_RunStart}};
  if (details.is_object())
    for (const auto& [key, value] : details.items())
      if (!line.contains(key)) line[key] = value;
  Append(line);
}

void ServiceJournal::Record(std::string service, std::string call, nlohmann::json arguments) {
  const double time = m_Runtime.time().unscaledTime;
  const std::int64_t frame = m_Runtime.time().frameCount;
  Append({{"run", m_RunId}, {"time", time}, {"frame", frame}, {"service", service}, {"call", call}, {"arguments", arguments}});
  m_Calls.push_back(ServiceCall{std::move(service), std::move(call), std::move(arguments), time, frame});
}

std::vector<ServiceCall> ServiceJournal::CallsOf(const std::string& service) const {
  std::vector<ServiceCall> out;
  for (const auto& c : m_Calls)
    if (c.service == service) out.push_back(c);
  return out;
}

}  // namespace Engine::Services
