#pragma once
// Stand-in for the system's URL opener (the browser or store app a link is
// handed to). Nothing is opened on this platform: each link is recorded in the
// application state (Application::OpenURL) and written to the service journal
// as service "url-opener", call "OpenURL", with the link.
// Main thread only, like the journal.
#include <string>

namespace Engine::Services {

class UrlOpener {
 public:
  static constexpr const char* k_Service = "url-opener";
  static void Open(const std::string& url);
};

}  // namespace Engine::Services
