#include "engine/core/SceneLoadOperation.h"

namespace Engine {

float SceneLoadOperation::progress() const { return m_State ? m_State->progress : 0.0f; }

bool SceneLoadOperation::isDone() const { return m_State && m_State->done; }

bool SceneLoadOperation::allowSceneActivation() const { return !m_State || m_State->allowActivation; }

void SceneLoadOperation::setAllowSceneActivation(bool allow) {
  if (m_State) m_State->allowActivation = allow;
}

const std::string& SceneLoadOperation::error() const {
  static const std::string k_None;
  return m_State ? m_State->error : k_None;
}

SceneLoadOperation::Awaiter SceneLoadOperation::operator co_await() const {
  // The wait holds the shared state, so it outlives the handle it was made from.
  return Awaiter{m_State, WaitUntil([state = m_State] { return !state || state->done; })};
}

}  // namespace Engine
