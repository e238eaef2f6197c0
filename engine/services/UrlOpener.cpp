/*
 * Journals a link, then passes it on; with no runtime running, Get throws before OpenURL is
 * reached.
 */
#include "engine/services/UrlOpener.h"

#include "engine/core/Application.h"
#include "engine/services/ServiceJournal.h"

namespace Engine::Services {

void UrlOpener::Open(const std::string& url) {
  ServiceJournal::Get().Record(k_Service, "OpenURL", {{"url", url}});
  Application::OpenURL(url);
}

}  // namespace Engine::Services
