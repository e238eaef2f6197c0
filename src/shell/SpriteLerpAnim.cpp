/*
 * Moves a widget onto a target with two parallel tweens, one for position and one for size, which
 * share duration, ease and identifier. Only the position tween reports completion, so it alone
 * leads to Land and the callback.
 */
#include "src/shell/SpriteLerpAnim.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenStore.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/RectTweens.h"

namespace BrevikSDKSlim {

// The identifier has to be the one Animate gives its tweens. Their completion handler holds a bare
// pointer to this component.
void SpriteLerpAnim::OnDisable() { Engine::TweenStore::Current().Kill(Engine::TweenId(this)); }

Engine::RectTransform* SpriteLerpAnim::OwnRect() const {
  if (Engine::RectTransform* own = rectTransform.get()) return own;
  return GetComponent<Engine::RectTransform>();
}

void SpriteLerpAnim::CopyTarget(Engine::RectTransform* i_Source) {
  Engine::RectTransform* own = OwnRect();
  if (i_Source == nullptr || own == nullptr) return;
  transform()->setPosition(i_Source->transform()->position());
  own->setSizeDelta(i_Source->sizeDelta());
  transform()->setLocalScale(i_Source->transform()->localScale());
}

void SpriteLerpAnim::Animate(Engine::RectTransform* i_Target, const TweenData& i_Data, LandCallback i_Callback) {
  // Stored before the checks, since a flight without a target lands at once and Land reads it from
  // here.
  m_LandCallback = std::move(i_Callback);
  Engine::RectTransform* own = OwnRect();
  if (i_Target == nullptr || own == nullptr) {
    Land();
    return;
  }
  // Own scale is not tweened, so the target's scale is multiplied into the size instead: a 100 by
  // 50 target at scale 2 gives a size of 200 by 100.
  const Engine::Vector3 scale = i_Target->transform()->localScale();
  const Engine::Vector2 size = i_Target->size();
  Engine::Tweens::Move(transform(), i_Target->transform()->position(), i_Data.Duration)
      .SetEase(i_Data.Ease)
      .SetId(this)
      .OnComplete([this] { Land(); });
  Engine::RectTweens::SizeDelta(own, {size.x * scale.x, size.y * scale.y}, i_Data.Duration).SetEase(i_Data.Ease).SetId(this);
}

void SpriteLerpAnim::Animate(Engine::RectTransform* i_Source, Engine::RectTransform* i_Target, const TweenData& i_Data,
                             LandCallback i_Callback) {
  // With a null source nothing is copied and the flight starts from where the widget stands.
  CopyTarget(i_Source);
  Animate(i_Target, i_Data, std::move(i_Callback));
}

void SpriteLerpAnim::Land() {
  // A copy, so the callback may start another flight of this component.
  const LandCallback callback = m_LandCallback;
  if (callback) callback(*this);
}

}  // namespace BrevikSDKSlim
