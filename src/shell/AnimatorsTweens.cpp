/*
 * Moves, turns, scales or recolours an object by building a tween and handing it to Play. Every
 * Awake, ResetValues and StartAnimation calls the AnimatorBase version first, then does its own
 * part. Awake prepares the start state, ResetValues writes it back and StartAnimation launches the
 * tween. AnchorMover and Mover also reset inside StartAnimation, so a restart repeats the same
 * path; the other three set out from the state the object is in.
 */
#include "src/shell/AnimatorsTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace BrevikSDKSlim {

// ---------------------------------------------------------------- AnchorMover

void AnchorMover::Init() {
  // Both Awake and ResetValues come through here, so a reset may run before Awake. The flag makes
  // the first capture final; capturing again would take an already moved position as the start.
  if (m_WasInit) return;
  m_Rect = GetComponent<Engine::RectTransform>();
  m_InitialPosition = AnchoredPosition3D();
  m_WasInit = true;
}

Engine::Vector3 AnchorMover::AnchoredPosition3D() const {
  const Engine::RectTransform* rect = m_Rect.get();
  // Without a rect Init stores this origin as the start position, but it is never written back,
  // because SetAnchoredPosition3D makes the same check.
  if (rect == nullptr) return Engine::Vector3(0, 0, 0);
  const Engine::Vector2 anchored = rect->anchoredPosition();
  return Engine::Vector3(anchored.x, anchored.y, transform()->localPosition().z);
}

void AnchorMover::SetAnchoredPosition3D(const Engine::Vector3& position) {
  Engine::RectTransform* rect = m_Rect.get();
  if (rect == nullptr) return;
  rect->setAnchoredPosition(Engine::Vector2(position.x, position.y));
  // Read after the anchored position is set, so whatever that did to the local x and y is kept and
  // only z is replaced.
  Engine::Vector3 local = transform()->localPosition();
  local.z = position.z;
  transform()->setLocalPosition(local);
}

void AnchorMover::Awake() {
  AnimatorBase::Awake();
  Init();
}

void AnchorMover::ResetValues() {
  AnimatorBase::ResetValues();
  Init();
  SetAnchoredPosition3D(m_InitialPosition);
}

void AnchorMover::StartAnimation() {
  AnimatorBase::StartAnimation();
  // Must come before the tween, whose getter reads the live position; otherwise a second start
  // would set out from where the first one stopped.
  ResetValues();
  if (!m_Rect) return;  // nothing to move
  // The animator is the tween's target: the tween dies with it (and so with its
  // object and rect), so the accessors never outlive what they touch.
  Play(Engine::Tweens::To([this] { return AnchoredPosition3D(); },
                          [this](Engine::Vector3 p) { SetAnchoredPosition3D(p); }, FinalPosition, Duration)
           .SetTarget(this));
}

// ---------------------------------------------------------------- Mover

void Mover::Awake() {
  AnimatorBase::Awake();
  // IsLocal has to keep its value from here on: ResetValues reads the flag again, and a world
  // position captured here would otherwise be written back as a local one.
  m_InitialPosition = IsLocal ? transform()->localPosition() : transform()->position();
}

void Mover::ResetValues() {
  AnimatorBase::ResetValues();
  if (IsLocal) {
    transform()->setLocalPosition(m_InitialPosition);
  } else {
    transform()->setPosition(m_InitialPosition);
  }
}

void Mover::StartAnimation() {
  AnimatorBase::StartAnimation();
  ResetValues();
  Play(IsLocal ? Engine::Tweens::LocalMove(transform(), FinalPosition, Duration)
               : Engine::Tweens::Move(transform(), FinalPosition, Duration));
}

// ---------------------------------------------------------------- Rotator

void Rotator::Awake() {
  AnimatorBase::Awake();
  // As in Mover, the captured value is only meaningful in the space IsLocal selects at this
  // moment.
  m_InitialRotation = IsLocal ? transform()->localRotation() : transform()->rotation();
}

void Rotator::ResetValues() {
  AnimatorBase::ResetValues();
  if (IsLocal) {
    transform()->setLocalRotation(m_InitialRotation);
  } else {
    transform()->setRotation(m_InitialRotation);
  }
}

void Rotator::StartAnimation() {
  AnimatorBase::StartAnimation();
  // The angles are an amount to turn, not an orientation to reach: from 30 degrees about z, a
  // FinalLocalRotation of (0, 0, 90) ends at 120, and starting again after that ends at 210.
  constexpr Engine::RotateMode k_Mode = Engine::RotateMode::LocalAxisAdd;
  Play(IsLocal ? Engine::Tweens::LocalRotate(transform(), FinalLocalRotation, Duration, k_Mode)
               : Engine::Tweens::Rotate(transform(), FinalLocalRotation, Duration, k_Mode));
}

// ---------------------------------------------------------------- Scaler

void Scaler::Awake() {
  AnimatorBase::Awake();
  // Not the same as the InitialScale field: this captured value is what ResetValues restores,
  // while InitialScale is used only by StartAnimation.
  m_InitialScale = transform()->localScale();
}

void Scaler::ResetValues() {
  AnimatorBase::ResetValues();
  transform()->setLocalScale(m_InitialScale);
}

void Scaler::StartAnimation() {
  AnimatorBase::StartAnimation();
  // Set before the tween is built so that it grows from InitialScale. With the switch off, a
  // restart after a finished run from 1 to an absolute FinalScale of 1.2 goes from 1.2 to 1.2 and
  // shows no change.
  if (SetInitialScaleStart) transform()->setLocalScale(InitialScale);
  Play(Engine::Tweens::Scale(transform(), FinalScale, Duration).SetUpdate(UpdateFrameIndependant));
}

// ---------------------------------------------------------------- TextBlinker

Engine::Text* TextBlinker::Label() const {
  if (Engine::Text* text = Text.get()) return text;
  return TextTMP.get();
}

// Nothing is captured from the label, so the colour it had before Awake cannot be brought back by
// ResetValues.
void TextBlinker::ApplyInitial() {
  if (Engine::Text* label = Label()) label->setColor(Initial);
}

void TextBlinker::Awake() {
  AnimatorBase::Awake();
  ApplyInitial();
}

void TextBlinker::ResetValues() {
  AnimatorBase::ResetValues();
  ApplyInitial();
}

void TextBlinker::StartAnimation() {
  AnimatorBase::StartAnimation();
  Engine::Text* label = Label();
  if (label == nullptr) return;
  // The tween runs a progress from 0 to 1 and mixes the label's colour at the
  // start with Final; it belongs to the label, so it dies with it, and the
  // animator kills it when disabled or destroyed.
  auto start = [this](Engine::Object& object) {
    // The colour is read when the tween calls this function, not when StartAnimation builds it.
    // The returned 0 is where the progress begins.
    m_TweenFrom = static_cast<Engine::Text&>(object).color();
    return 0.0f;
  };
  // Unclamped mixing lets an ease overshoot: red going from 0.2 to 0.6 is 0.4 at p = 0.5 and 0.64
  // at p = 1.1. Final is read on each call, so changing it during the tween takes effect at once.
  auto apply = [this](Engine::Object& object, float p) {
    const Engine::Color& a = m_TweenFrom;
    static_cast<Engine::Text&>(object).setColor(Engine::Color{
        Engine::Mathf::LerpUnclamped(a.r, Final.r, p), Engine::Mathf::LerpUnclamped(a.g, Final.g, p),
        Engine::Mathf::LerpUnclamped(a.b, Final.b, p), Engine::Mathf::LerpUnclamped(a.a, Final.a, p)});
  };
  Play(Engine::Tweens::FloatProperty(label, start, apply, 1.0f, Duration), false);
}

}  // namespace BrevikSDKSlim
