#pragma once
// The app leaving the screen and coming back, delivered the way a device does:
// going to the background, every component hears it lose focus and then pause
// (the preferences store is saved at the pause), and the ads service's
// app-state notifier tells its listeners, on a worker thread, that the app is
// in the background; coming back, the pause ends, focus returns and the
// notifier says foreground. The runner and tests call these between frames,
// on the main thread.
namespace Engine {
class Runtime;
}

namespace Engine::Services {

void SendAppToBackground(Runtime& runtime);
void BringAppToForeground(Runtime& runtime);

}  // namespace Engine::Services
