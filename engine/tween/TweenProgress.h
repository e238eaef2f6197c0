#pragma once
// A tween's eased progress at its place in time, for the store's pass and the
// steps of a tween's life (inline: the pass runs it for every tween each frame).
#include "engine/tween/TweenSlot.h"

namespace Engine::TweenProgress {

// 0 at the start value, 1 at the end value, plus one per finished loop for
// incremental loops.
inline float At(const TweenSlot& slot) {
  float t = slot.duration > 0.0f ? slot.position / slot.duration : 1.0f;
  if (slot.loopType == LoopType::Yoyo && (slot.completedLoops & 1) != 0) t = 1.0f - t;
  float progress = Evaluate(slot.ease, t);
  if (slot.loopType == LoopType::Incremental) progress += static_cast<float>(slot.completedLoops);
  return progress;
}

}  // namespace Engine::TweenProgress
