/*
 * Counts and journals each permission request, refused ones included, and remembers a grant; a
 * later refusal does not take back an earlier grant.
 */
#include "engine/services/NotificationPermission.h"

#include "engine/services/ServiceJournal.h"

namespace Engine::Services {

void NotificationPermission::RequestUserPermission(const std::string& permission) {
  ++m_Requests;
  ServiceJournal::Get().Record("permissions", "RequestUserPermission",
                               {{"permission", permission}, {"granted", m_Grants}});
  if (m_Grants) m_Granted.insert(permission);
}

}  // namespace Engine::Services
