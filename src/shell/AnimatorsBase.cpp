#include "src/shell/AnimatorsBase.h"

#include "src/foundation/ExtensionMethods.h"
#include "src/shell/GameManager.h"

namespace BrevikSDKSlim {
namespace {

// A uniform value in [0, 1], both ends included, from the kit's random source.
float RandomUnit() {
  constexpr int k_Steps = 1 << 24;  // float holds every step exactly
  return static_cast<float>(Random::Range(0, k_Steps + 1)) / static_cast<float>(k_Steps);
}

}  // namespace

void AnimatorBase::Awake() {
  if (RandomStartTime) StartTime = RandomUnit();
}

void AnimatorBase::Start() { SetRestartAction(); }

void AnimatorBase::OnEnable() {
  GameManagerBase::OnGameReset += GameResetListener();
  ResetValues();
  if (PlayWhenEnabled) StartAnimation();
}

void AnimatorBase::OnDisable() {
  GameManagerBase::OnGameReset -= GameResetListener();
  StopAnimation();
}

void AnimatorBase::OnGameReset() {
  if (ExtensionMethods::Contains(TweenIDsBase::IdsBase(), FinalID())) return;
  ResetValues();
  // A decoration that plays when enabled starts over from its start state each
  // level, as it did when it was first enabled. A handler run earlier in the
  // same reset may have hidden it; then it stays stopped.
  if (PlayWhenEnabled && isActiveAndEnabled()) StartAnimation();
}

void AnimatorBase::ResetValues() { StopAnimation(); }

void AnimatorBase::StartAnimation() {
  Tween.Kill(true);
  m_IsPlaying = true;
}

void AnimatorBase::StopAnimation() {
  m_IsPlaying = false;
  Tween.Kill(true);
}

void AnimatorBase::SetId(Engine::Tween i_Tween) {
  if (!i_Tween.IsActive() || FinalID() == k_NoId) return;
  i_Tween.SetId(FinalID());
}

void AnimatorBase::Play(Engine::Tween i_Tween, bool i_MayBeRelative) {
  i_Tween.SetEase(Ease);
  if (i_MayBeRelative && IsRelative) i_Tween.SetRelative(true);
  i_Tween.SetLoops(LoopCount, LoopType);
  Tween = i_Tween;
  // Kinds that restore their start state before the tween stopped the
  // animation on the way; it is playing again from here.
  m_IsPlaying = true;
  SetId(Tween);
  if (StartTime > 0.0f && StartTime < 1.0f) Tween.Goto(StartTime * Duration, true);
}

}  // namespace BrevikSDKSlim
