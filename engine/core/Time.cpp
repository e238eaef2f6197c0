/*
 * Forwards the static Time and Application calls to the state of the current runtime, which must
 * exist by then, and paces frames with WallClock. Values are read afresh on each call, so a change
 * of current runtime shows at once.
 */
#include "engine/core/Time.h"

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
TimeState& T() { return Runtime::Current().time(); }
ApplicationState& A() { return Runtime::Current().application(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::realtimeSinceStartup() { return T().realtimeSinceStartup; }
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0, so scaled time can stop but not be asked to run backwards.
void Time::setTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return T().frameCount; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }

const std::filesystem::path& Application::persistentDataPath() { return A().persistentDataPath; }
RuntimePlatform Application::platform() { return A().platform; }
bool Application::isEditor() { return A().isEditor; }
bool Application::isDebugBuild() { return A().isDebugBuild; }
bool Application::isMobilePlatform() {
  const auto p = A().platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::companyName() { return A().companyName; }
const std::string& Application::productName() { return A().productName; }
const std::string& Application::version() { return A().version; }
const std::string& Application::identifier() { return A().identifier; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { A().targetFrameRate = fps; }
NetworkReachability Application::internetReachability() { return A().internetReachability; }
// Only records the address in the application state; nothing is opened here.
void Application::OpenURL(const std::string& url) { A().openedUrls.push_back(url); }
void Application::Quit() { Runtime::Current().RequestQuit(); }

double WallClock::NextFrame(int targetFrameRate) {
  using namespace std::chrono;
  // A rate of 0 or less means no sleeping.
  if (targetFrameRate > 0) {
    const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
    // The deadline counts from the previous frame's mark, so work already done is deducted: at 60
    // frames a second, 10 ms of work leaves about 6.7 ms to sleep. A deadline already past returns
    // without waiting.
    std::this_thread::sleep_until(m_Last + frame);
  }
  const auto now = steady_clock::now();
  const double elapsed = duration<double>(now - m_Last).count();
  // Marks the actual time, not the deadline, so a late frame is not made up by shorter ones.
  m_Last = now;
  return elapsed;
}

}  // namespace Engine
