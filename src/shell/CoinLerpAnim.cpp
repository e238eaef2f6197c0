/*
 * Runs a coin's flight as a chain: each stage method starts one tween whose completion calls the
 * next, and the last stage hands over to SpriteLerpAnim. The settings, target and callback are
 * stored in members first, because the later stages run after Animate has returned.
 */
#include "src/shell/CoinLerpAnim.h"

#include <utility>

#include "engine/tween/RectTweens.h"

namespace BrevikSDKSlim {

void CoinLerpAnim::Animate(Engine::RectTransform* i_Source, Engine::RectTransform* i_Target,
                           const CoinLerpAnimData& i_Data, LandCallback i_Callback) {
  // Has to precede the chain, since the first tween grows from the size copied here.
  CopyTarget(i_Source);
  Animate(i_Target, i_Data, std::move(i_Callback));
}

void CoinLerpAnim::Animate(Engine::RectTransform* i_Target, const CoinLerpAnimData& i_Data, LandCallback i_Callback) {
  m_LerpData = i_Data;
  m_TargetTransform = i_Target;
  m_Callback = std::move(i_Callback);
  // Without a rectangle there is nothing to grow or drift: the coin lands at once.
  if (OwnRect() == nullptr)
    FlyStage();
  else
    GrowStage();
}

// Each stage's completion captures only the component, so chaining the stages
// allocates nothing.
void CoinLerpAnim::GrowStage() {
  const float side = m_LerpData.InitialSizeDeltaAmount;
  Engine::RectTweens::SizeDelta(OwnRect(), {side, side}, m_LerpData.InitialSizeDeltaDuration)
      .SetEase(m_LerpData.InitialSizeDeltaEase)
      .SetId(this)
      .OnComplete([this] { DriftStage(); });
}

// SetRelative makes the offset count from the coin's current place: at (100, 50), a MoveOffset of
// (20, -30) ends at (120, 20). The offset's z is not used.
void CoinLerpAnim::DriftStage() {
  const Engine::Vector3 offset = m_LerpData.MoveOffset;
  Engine::RectTweens::AnchorPos(OwnRect(), {offset.x, offset.y}, m_LerpData.MoveDuration)
      .SetRelative()
      .SetEase(m_LerpData.MoveEase)
      .SetId(this)
      .OnComplete([this] { ResizeStage(); });
}

void CoinLerpAnim::ResizeStage() {
  const float side = m_LerpData.FinalSizeDeltaAmount;
  Engine::RectTweens::SizeDelta(OwnRect(), {side, side}, m_LerpData.FinalSizeDeltaDuration)
      .SetEase(m_LerpData.FinalSizeDeltaEase)
      .SetId(this)
      .OnComplete([this] { FlyStage(); });
}

// The target is looked up only now, so the flight gets what the reference holds at this point. The
// callback is passed without a move, so the member keeps it.
void CoinLerpAnim::FlyStage() {
  SpriteLerpAnim::Animate(m_TargetTransform.get(), m_LerpData.FinalAnimData, m_Callback);
}

}  // namespace BrevikSDKSlim
