#include "engine/services/ServiceJournal.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
  // Formatted by hand: strftime reads the local time zone's file first, which
  // a UTC stamp has no use for.
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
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

void ServiceJournal::SetFolder(std::filesystem::path folder) {
  if (folder == m_Folder) return;
  m_File.close();
  m_File.clear();
  m_Folder = std::move(folder);
}

void ServiceJournal::Append(const nlohmann::json& line) {
  if (m_Folder.empty()) return;
  AppendText(line.dump());
}

void ServiceJournal::AppendText(const std::string& text) {
  if (m_Folder.empty()) return;
  if (!m_File.is_open()) {
    m_File.clear();
    m_File.open(m_Folder / k_FileName, std::ios::app | std::ios::binary);
  }
  // A failed write leaves the stream failed: closed, so the next line tries
  // the file anew (as a journal opened per line did).
  if (m_File) m_File << text << '\n' << std::flush;
  if (!m_File) m_File.close();
}

void ServiceJournal::AppendCall(const std::string& service, const std::string& call,
                                const nlohmann::json& arguments, double time, std::int64_t frame) {
  if (m_Folder.empty()) return;
  // The line an object of these six members dumps to, with its members in
  // key order as the object keeps them, written without building the object
  // (which would copy the arguments).
  std::string& line = m_Line;
  line.assign("{\"arguments\":");
  line += arguments.dump();
  line += ",\"call\":";
  line += nlohmann::json(call).dump();
  line += ",\"frame\":";
  line += std::to_string(frame);
  line += ",\"run\":";
  line += nlohmann::json(m_RunId).dump();
  line += ",\"service\":";
  line += nlohmann::json(service).dump();
  line += ",\"time\":";
  line += nlohmann::json(time).dump();
  line += '}';
  AppendText(line);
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
  AppendCall(service, call, arguments, time, frame);
  Tally(service, arguments);
  // Dropping a whole block at once keeps the cost of a record constant on average.
  if (m_Calls.size() >= 2 * k_KeptCalls)
    m_Calls.erase(m_Calls.begin(), m_Calls.begin() + static_cast<std::ptrdiff_t>(m_Calls.size() - k_KeptCalls));
  m_Calls.push_back(ServiceCall{std::move(service), std::move(call), std::move(arguments), time, frame});
  if (m_Listener) m_Listener(m_Calls.back());
}

void ServiceJournal::Tally(const std::string& service, const nlohmann::json& arguments) {
  if (!arguments.is_object()) return;
  const auto verdict = arguments.find("accepted");
  if (verdict == arguments.end() || !verdict->is_boolean()) return;
  auto it = std::find_if(m_Verdicts.begin(), m_Verdicts.end(),
                         [&](const ServiceVerdicts& v) { return v.service == service; });
  if (it == m_Verdicts.end()) it = m_Verdicts.insert(m_Verdicts.end(), ServiceVerdicts{service});
  if (verdict->get<bool>()) ++it->accepted;
  else ++it->rejected;
}

void ServiceJournal::Clear() {
  m_Calls.clear();
  m_Verdicts.clear();
}

std::vector<ServiceCall> ServiceJournal::CallsOf(const std::string& service) const {
  std::vector<ServiceCall> out;
  for (const auto& c : m_Calls)
    if (c.service == service) out.push_back(c);
  return out;
}

}  // namespace Engine::Services
