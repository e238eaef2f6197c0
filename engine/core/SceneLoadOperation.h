#pragma once
// A scene load started by Runtime::LoadSceneAsync: a small copyable handle on
// state shared with the runtime's scene loader (SceneLoader.h).
//
// Its life, step 11 of the frame (Runtime.h) doing the work:
//   - At the request progress is 0 and nothing changes, inside a frame or not.
//   - The next load step finds the scene (by name or build index) in
//     scenes/build.json, reads and parses its file, and progress is 0.9.
//   - While activation is not allowed it stays there, frame after frame.
//   - The first load step with activation allowed replaces the loaded scenes, as
//     LoadScene does; progress is then 1 and isDone true. Allowed from the start
//     (the default), reading and replacing happen in the same load step.
//   - An unknown name or index, a missing file or one that does not parse ends
//     the operation done, progress 1, with error() set and logged, and nothing
//     replaced. An error in the scene's data found while building its objects is
//     reported the same way, but as with LoadScene the old scene is gone by then.
//
// Several operations are served one at a time, in request order: a later one
// stays at progress 0 until every earlier one is done, and at most one scene is
// replaced per frame. So an earlier load held back by its activation holds back
// the later ones too; each in turn replaces the scene when it is let through.
//
// A routine can wait for it: `co_await operation;` resumes in the routine step
// of the frame after the operation is done (at once when it already is, or when
// the handle is empty). The routine's owner has to survive the load
// (DontDestroyOnLoad) for that to happen: routines of the replaced scene stop
// with it.
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace Engine {

class Runtime;

class SceneLoadOperation {
  struct State {
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
    std::string error;
  };

 public:
  // An empty handle: not valid, never done.
  SceneLoadOperation() = default;

  bool valid() const { return static_cast<bool>(m_State); }
  // 0 requested, 0.9 read and waiting for activation, 1 done.
  float progress() const;
  bool isDone() const;
  // Whether the scene may replace the loaded ones once it is read; true by default.
  bool allowSceneActivation() const;
  void setAllowSceneActivation(bool allow);
  // Why the load failed; empty unless it did.
  const std::string& error() const;

  struct Awaiter {
    std::shared_ptr<const State> state;
    detail::WaitAwaiter wait;
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(Routine::Handle h) noexcept { wait.await_suspend(h); }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const;

 private:
  friend class Runtime;  // and so its scene loader
  explicit SceneLoadOperation(std::shared_ptr<State> state) : m_State(std::move(state)) {}

  std::shared_ptr<State> m_State;
};

}  // namespace Engine
