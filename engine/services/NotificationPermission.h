#pragma once
// Stand-in for the platform's run-time permission requests (the notification
// permission among them). A request stands for the system dialog; the player's
// answer only changes what HasUserAuthorizedPermission reports afterwards (an
// app is told nothing else). The answer of this simulated device is set with
// setAnswer (refused by default); every request is written to the journal.
// It is a runtime service: Runtime::Current().Service<NotificationPermission>().
#include <set>
#include <string>

namespace Engine {
class Runtime;
}

namespace Engine::Services {

class NotificationPermission {
 public:
  static constexpr const char* k_PostNotifications = "android.permission.POST_NOTIFICATIONS";

  explicit NotificationPermission(Runtime&) {}

  bool HasUserAuthorizedPermission(const std::string& permission) const { return m_Granted.contains(permission); }
  void RequestUserPermission(const std::string& permission);

  // ---- the simulated device
  void setAnswer(bool grants) { m_Grants = grants; }
  void Grant(const std::string& permission) { m_Granted.insert(permission); }
  int requests() const { return m_Requests; }

 private:
  std::set<std::string> m_Granted;
  bool m_Grants = false;
  int m_Requests = 0;
};

}  // namespace Engine::Services
