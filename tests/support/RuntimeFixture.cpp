#include "RuntimeFixture.h"

#include "engine/core/Logger.h"
#include "src/KitTypes.h"

namespace {
void (*g_RegisterTypes)() = &RegisterKitTypes;

std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& data) {
  Engine::RuntimeSettings settings;
  settings.contentDir = SNUG_CONTENT_DIR;
  settings.dataDir = data;
  return std::make_unique<Engine::Runtime>(std::move(settings));
}
}  // namespace

void RuntimeFixture::SetTypeRegistration(void (*registerTypes)()) { g_RegisterTypes = registerTypes; }

void RuntimeFixture::SetUp() {
  g_RegisterTypes();
  m_Runtime = MakeRuntime(m_Data.path());
}

void RuntimeFixture::TearDown() {
  // The logger is the runtime's: its default sink comes back before the runtime
  // goes, so nothing logged on the way out reaches a sink the test has left.
  if (m_Runtime) {
    m_Runtime->logger().setLogEnabled(true);
    m_Runtime->logger().SetSink({});
  }
  m_Runtime.reset();
}

void RuntimeFixture::Restart() {
  m_Runtime.reset();
  m_Runtime = MakeRuntime(m_Data.path());
}

void RuntimeFixture::StepFor(double seconds, double frame) {
  const double until = m_Runtime->time().unscaledTime + seconds;
  while (m_Runtime->time().unscaledTime + 1e-9 < until) m_Runtime->Step(frame);
}
