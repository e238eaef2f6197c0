#pragma once
// The flight of one reward coin, in four stages that each start when the
// previous tween completes:
//   0. take the spawn rectangle's place, size and scale;
//   1. grow (sizeDelta) to InitialSizeDeltaAmount square;
//   2. drift by MoveOffset (x, y) from where it is (anchored position);
//   3. resize to FinalSizeDeltaAmount square;
//   4. fly onto the target (SpriteLerpAnim's flight with FinalAnimData); the
//      callback runs when it lands.
// The coin component identifies every tween, so returning the coin to its pool
// (which disables it) stops the flight and the callback never runs.
//
// Scene data: {"type": "BrevikSDKSlim.CoinLerpAnim", "rectTransform": "<own path>"}
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/CoinUIAnimData.h"
#include "src/shell/SpriteLerpAnim.h"

namespace BrevikSDKSlim {

class CoinLerpAnim : public SpriteLerpAnim {
 public:
  template <class S>
  static void Describe(S& s) {
    SpriteLerpAnim::Describe(s);
  }

  using SpriteLerpAnim::Animate;
  // CopyTarget(i_Source), then the stages below.
  void Animate(Engine::RectTransform* i_Source, Engine::RectTransform* i_Target, const CoinLerpAnimData& i_Data,
               LandCallback i_Callback);
  // Keeps the target, the data and the callback, and starts stage 1.
  void Animate(Engine::RectTransform* i_Target, const CoinLerpAnimData& i_Data, LandCallback i_Callback);

  const CoinLerpAnimData& lerpData() const { return m_LerpData; }
  Engine::RectTransform* targetTransform() const { return m_TargetTransform.get(); }

 private:
  void GrowStage();
  void DriftStage();
  void ResizeStage();
  void FlyStage();

  CoinLerpAnimData m_LerpData;
  Engine::Ref<Engine::RectTransform> m_TargetTransform;
  LandCallback m_Callback;
};

}  // namespace BrevikSDKSlim
