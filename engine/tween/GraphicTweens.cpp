#include "engine/tween/GraphicTweens.h"

#include "engine/tween/TweenStore.h"
#include "engine/tween/TweenValues.h"

namespace Engine::GraphicTweens {
namespace {

using namespace Engine::TweenValues;

Engine::Graphic& AsGraphic(Engine::Object* target) { return *static_cast<Engine::Graphic*>(target); }

// The alpha lives in lane 0 of from/to; the colour's other channels are read
// back from the graphic at each step, so the kind needs no side data.
const Engine::TweenKind k_Fade{
    [](Engine::TweenSlot& slot, Engine::Object* target, Engine::TweenStore&) {
      slot.from[0] = AsGraphic(target).color().a;
      if (slot.Has(Engine::TweenFlag::Relative)) slot.to[0] += slot.from[0];
    },
    [](Engine::TweenSlot& slot, Engine::Object* target, float progress, Engine::TweenStore&) {
      Engine::Graphic& graphic = AsGraphic(target);
      Engine::Color color = graphic.color();
      color.a = LerpFloat(slot, progress);
      graphic.setColor(color);
    },
    nullptr, nullptr, true};

}  // namespace

Engine::Tween Fade(Engine::Graphic* graphic, float alpha, float duration) {
  if (graphic == nullptr) return {};
  Engine::TweenStore& store = Engine::TweenStore::Current();
  const Engine::Tween tween = store.Spawn(k_Fade, graphic, duration);
  store.SlotOf(tween)->to[0] = alpha;
  return tween;
}

}  // namespace Engine::GraphicTweens
