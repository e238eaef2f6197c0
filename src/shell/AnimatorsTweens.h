#pragma once
// The five tween animators (see AnimatorsBase.h for the shared life cycle and
// reset rules). Each captures a start state once and writes it back in
// ResetValues:
//
//   kind         start state               tween                            restores before the tween
//   AnchorMover  3D anchored position       3D anchored position to Final    yes
//                (on first use)
//   Mover        position at creation       move to FinalPosition            yes
//                (local when IsLocal)       (local when IsLocal)
//   Rotator      rotation at creation       turn by FinalLocalRotation about no: a second start turns on
//                (local when IsLocal)       the object's own axes            from where the first ended
//   Scaler       local scale at creation    local scale to FinalScale        no (InitialScale first, when
//                                                                            SetInitialScaleStart)
//   TextBlinker  none; applies Initial      label colour to Final            no
//                at creation
//
// IsRelative makes the target an offset from the start value (all kinds but
// TextBlinker). A 3D anchored position is the rect's anchored position with the
// transform's local z.
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/AnimatorsBase.h"

namespace BrevikSDKSlim {

class AnchorMover : public AnimatorBase {
 public:
  bool IsLocal = false;  // kept for scenes; anchored positions are always the parent's
  Engine::Vector3 FinalPosition{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    AnimatorBase::Describe(s);
    s.Field("IsLocal", &AnchorMover::IsLocal);
    s.Field("FinalPosition", &AnchorMover::FinalPosition);
  }

  void Awake() override;
  void ResetValues() override;
  void StartAnimation() override;

  Engine::Vector3 initialPosition() const { return m_InitialPosition; }

 private:
  // Captures the rect and its start position, once.
  void Init();
  Engine::Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Engine::Vector3& position);

  Engine::Vector3 m_InitialPosition{0, 0, 0};
  Engine::Ref<Engine::RectTransform> m_Rect;
  bool m_WasInit = false;
};

class Mover : public AnimatorBase {
 public:
  bool IsLocal = false;
  Engine::Vector3 FinalPosition{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    AnimatorBase::Describe(s);
    s.Field("IsLocal", &Mover::IsLocal);
    s.Field("FinalPosition", &Mover::FinalPosition);
  }

  void Awake() override;
  void ResetValues() override;
  void StartAnimation() override;

  Engine::Vector3 initialPosition() const { return m_InitialPosition; }

 private:
  Engine::Vector3 m_InitialPosition{0, 0, 0};
};

class Rotator : public AnimatorBase {
 public:
  bool IsLocal = true;
  // Euler angles in degrees, turned about the object's own axes.
  Engine::Vector3 FinalLocalRotation{0, 0, 0};

  template <class S>
  static void Describe(S& s) {
    AnimatorBase::Describe(s);
    s.Field("IsLocal", &Rotator::IsLocal);
    s.Field("FinalLocalRotation", &Rotator::FinalLocalRotation);
  }

  void Awake() override;
  void ResetValues() override;
  void StartAnimation() override;

  Engine::Quaternion initialRotation() const { return m_InitialRotation; }

 private:
  Engine::Quaternion m_InitialRotation = Engine::IdentityRotation();
};

class Scaler : public AnimatorBase {
 public:
  Engine::Vector3 FinalScale{1, 1, 1};
  // Start each animation from InitialScale instead of the current scale.
  bool SetInitialScaleStart = false;
  Engine::Vector3 InitialScale{1, 1, 1};

  template <class S>
  static void Describe(S& s) {
    AnimatorBase::Describe(s);
    s.Field("FinalScale", &Scaler::FinalScale);
    s.Field("SetInitialScaleStart", &Scaler::SetInitialScaleStart);
    s.Field("InitialScale", &Scaler::InitialScale);
  }

  void Awake() override;
  void ResetValues() override;
  void StartAnimation() override;

  Engine::Vector3 initialScale() const { return m_InitialScale; }

 private:
  Engine::Vector3 m_InitialScale{1, 1, 1};
};

class TextBlinker : public AnimatorBase {
 public:
  Engine::Color Initial = Engine::Color::white();
  Engine::Color Final = Engine::Color::white();
  // The label animated: Text when set, else TextTMP; with neither, no tween.
  Engine::Ref<Engine::Text> Text;
  Engine::Ref<Engine::TextPro> TextTMP;

  template <class S>
  static void Describe(S& s) {
    AnimatorBase::Describe(s);
    s.Field("Initial", &TextBlinker::Initial);
    s.Field("Final", &TextBlinker::Final);
    s.Field("Text", &TextBlinker::Text);
    s.Field("TextTMP", &TextBlinker::TextTMP);
  }

  void Awake() override;
  void ResetValues() override;
  void StartAnimation() override;

 private:
  Engine::Text* Label() const;
  void ApplyInitial();

  Engine::Color m_TweenFrom = Engine::Color::white();  // the label's colour when the tween started
};

}  // namespace BrevikSDKSlim
