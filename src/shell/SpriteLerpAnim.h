#pragma once
// A widget that flies onto another one: it takes a source rectangle's place,
// size and scale, then tweens its world position onto a target rectangle and,
// at the same time, its size to the target's drawn size. Every tween it makes
// carries this component as identifier, so disabling the object (returning it
// to its pool) kills them without completing them.
//
// Scene data (object templates of pooled coins):
//   {"type": "BrevikSDKSlim.SpriteLerpAnim", "rectTransform": "<the object's own path>"}
#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/CoinUIAnimData.h"

namespace BrevikSDKSlim {

class SpriteLerpAnim : public Engine::MonoBehaviour {
 public:
  // Run once when a flight lands, with the component that flew.
  using LandCallback = std::function<void(SpriteLerpAnim&)>;

  // The widget's own rectangle (set in the object template).
  Engine::Ref<Engine::RectTransform> rectTransform;

  template <class S>
  static void Describe(S& s) {
    s.Field("rectTransform", &SpriteLerpAnim::rectTransform);
  }

  void OnEnable() override {}
  // Kills this component's tweens without completing them.
  void OnDisable() override;

  // Takes the source's world position, sizeDelta and local scale.
  virtual void CopyTarget(Engine::RectTransform* i_Source);
  // Flies onto the target over i_Data's duration and ease; i_Callback runs when
  // the position tween completes. With no target (or no rectangle of its own)
  // the flight lands at once.
  virtual void Animate(Engine::RectTransform* i_Target, const TweenData& i_Data, LandCallback i_Callback);
  // CopyTarget(i_Source), then the flight above.
  virtual void Animate(Engine::RectTransform* i_Source, Engine::RectTransform* i_Target, const TweenData& i_Data,
                       LandCallback i_Callback);

 protected:
  // The rectangle the tweens move: the field, else the object's own.
  Engine::RectTransform* OwnRect() const;

 private:
  void Land();

  LandCallback m_LandCallback;
};

}  // namespace BrevikSDKSlim
