#include "engine/services/ServiceJournal.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine::Services {

ServiceJournal& ServiceJournal::Get() {
  if (!Runtime::HasCurrent())
    throw std::logic_error("ServiceJournal::Get: no engine runtime is running (each runtime owns its journal)");
  return Runtime::Current().Service<ServiceJournal>();
}

void ServiceJournal::Record(std::string service, std::string call, nlohmann::json arguments) {
  if (!m_Folder.empty()) {
    std::ofstream out(m_Folder / "services.jsonl", std::ios::app);
    if (out) out << nlohmann::json{{"service", service}, {"call", call}, {"arguments", arguments}}.dump() << '\n';
  }
  m_Calls.push_back(ServiceCall{std::move(service), std::move(call), std::move(arguments)});
}

std::vector<ServiceCall> ServiceJournal::CallsOf(const std::string& service) const {
  std::vector<ServiceCall> out;
  for (const auto& c : m_Calls)
    if (c.service == service) out.push_back(c);
  return out;
}

}  // namespace Engine::Services
