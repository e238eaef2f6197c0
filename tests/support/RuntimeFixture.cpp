#include "RuntimeFixture.h"

#include "src/GameTypes.h"
#include "engine/core/Logger.h"

namespace {
std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& data) {
  Engine::RuntimeSettings settings;
  settings.contentDir = SNUG_CONTENT_DIR;
  settings.dataDir = data;
  return std::make_unique<Engine::Runtime>(std::move(settings));
}
}  // namespace

void RuntimeFixture::SetUp() {
  RegisterGameTypes();
  m_Runtime = MakeRuntime(m_Data.path());
}

void RuntimeFixture::TearDown() {
  m_Runtime.reset();
  Engine::Logger::Default().setLogEnabled(true);
  Engine::Logger::Default().SetSink({});
}

void RuntimeFixture::Restart() {
  m_Runtime.reset();
  m_Runtime = MakeRuntime(m_Data.path());
}

void RuntimeFixture::LoadGameScene() { m_Runtime->LoadScene(1); }

void RuntimeFixture::StepFor(double seconds, double frame) {
  const double until = m_Runtime->time().unscaledTime + seconds;
  while (m_Runtime->time().unscaledTime + 1e-9 < until) m_Runtime->Step(frame);
}
