#pragma once
// The frame systems of a runtime: the per-frame steps of the engine's services
// (and of callers), each in a named phase. The runtime runs the phases up to
// BeforeUpdate just before Update, and the others just after LateUpdate (see the
// frame in Runtime.h).
//
// Where a system runs is fixed by its key: its phase, then its order inside the
// phase (ascending). Each built-in step has a phase of its own, so neither the
// order in which the services were made nor the order in which they registered
// decides anything between them. Only systems of one phase with equal orders run
// in registration order.
//
// A system added while the frame runs (a service made inside a frame, a system
// adding another) runs from its place on: in the same frame when its place is
// still ahead of the walk, from the next frame when the walk is past it.
//
//   runtime.AddFrameSystem([this](const TimeState& t) { Advance(t); }, FramePhase::Audio, 0, "audio advance");
//
// Worker waits: a service with worker threads registers, next to its own step, a
// wait that blocks until its workers can do nothing more before the next frame
// (AddWorkerWait; it runs last in its phase). They run only while waiting for
// workers is on (off by default): runs that must give the same result every time
// (the runner, tests, benchmarks) turn it on with Runtime::setWaitForWorkers, so
// what the workers hand back lands in the same frame of every run.
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"

namespace Engine {

class Logger;

// The phases of the frame systems, in the order they run.
enum class FramePhase : std::uint8_t {
  // ---- before Update
  Input,         // InputSystem: samples the input source; taps reach colliders (OnMouseDown)
  UiEvents,      // EventSystem: pointer events reach the UI widgets under the pointers
  BeforeUpdate,  // callers' systems that run before Update
  // ---- after LateUpdate
  Tweens,           // the runtime's tween store steps its tweens
  Animation,        // RenderTicker: animators and particle systems advance
  Audio,            // AudioDevice: headless playback advances
  AssetLoading,     // AssetLoader: its worker gets the frame's read budget, then its worker wait
  AdsDelivery,      // MobileAds: the delayed callbacks now due go to its workers, then its worker wait
  AttributionDelivery,  // Attribution: its due callbacks go to its worker, then its worker wait
  ReviewDelivery,       // InAppReview: its due answers go to its worker, then its worker wait
  Http,             // HttpClient: its worker wait (its requests complete in the posted step)
  AfterLateUpdate,  // callers' systems that run after LateUpdate (the default)
};

inline constexpr FramePhase k_LastEarlyPhase = FramePhase::BeforeUpdate;
inline constexpr FramePhase k_FirstLatePhase = FramePhase::Tweens;
inline constexpr FramePhase k_LastPhase = FramePhase::AfterLateUpdate;

// "Input", "UiEvents", ... as in the enum.
std::string_view FramePhaseName(FramePhase phase);

class FrameSystems {
 public:
  using System = std::function<void(const TimeState&)>;
  // The order of the worker waits: after everything else in their phase.
  static constexpr int k_WorkerWaitOrder = 1 << 30;

  explicit FrameSystems(Logger& logger) : m_Logger(logger) {}
  FrameSystems(const FrameSystems&) = delete;
  FrameSystems& operator=(const FrameSystems&) = delete;

  void Add(FramePhase phase, int order, std::string name, System system);
  void AddWorkerWait(FramePhase phase, std::string name, std::function<void()> wait);
  bool waitForWorkers() const { return m_WaitForWorkers; }
  void setWaitForWorkers(bool wait) { m_WaitForWorkers = wait; }

  // Runs the systems of the phases first..last in their order. One that throws
  // is reported and the walk goes on.
  void Run(FramePhase first, FramePhase last, const TimeState& time);
  // "<Phase>: <name>" of every system, in the order they run.
  std::vector<std::string> Describe() const;
  void Clear() { m_Systems.clear(); }

 private:
  struct Key {
    FramePhase phase;
    int order;
    std::uint64_t serial;  // registration order, for equal orders
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::string name;
    std::string where;  // for reports: "frame system <Phase>: <name>"
    System system;
  };

  Logger& m_Logger;
  // Ordered by key. Each entry sits on the heap, so the one running stays in
  // place while another is inserted during the walk; the walks in progress
  // (m_Walks: the index of each, innermost last) move on past an entry
  // inserted at or before their place.
  std::vector<std::unique_ptr<Entry>> m_Systems;
  std::vector<std::size_t*> m_Walks;
  std::uint64_t m_NextSerial = 0;
  bool m_WaitForWorkers = false;
};

}  // namespace Engine
