#pragma once
// Settings of the HUD's coin-fly reward animation, authored in the game
// configuration asset (HUD group). Every value comes from the asset; the zero
// values here only mean "not authored".
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace BrevikSDKSlim {

// One tween's timing. LoopCount travels with the data; the coin fly ignores it.
struct TweenData {
  float Duration = 0.0f;
  Engine::Ease Ease = Engine::Ease::Unset;
  int LoopCount = 0;

  template <class S>
  static void Describe(S& s) {
    s.Field("Duration", &TweenData::Duration);
    s.Field("Ease", &TweenData::Ease);
    s.Field("LoopCount", &TweenData::LoopCount);
  }
};

// The four stages of one coin: grow, drift, resize, then fly to the counter.
struct CoinLerpAnimData {
  float InitialSizeDeltaAmount = 0.0f;  // side length reached in stage 1
  float InitialSizeDeltaDuration = 0.0f;
  Engine::Ease InitialSizeDeltaEase = Engine::Ease::Unset;
  Engine::Vector3 MoveOffset{0.0f, 0.0f, 0.0f};  // x and y: drift of stage 2
  float MoveDuration = 0.0f;
  Engine::Ease MoveEase = Engine::Ease::Unset;
  float FinalSizeDeltaAmount = 0.0f;  // side length reached in stage 3
  float FinalSizeDeltaDuration = 0.0f;
  Engine::Ease FinalSizeDeltaEase = Engine::Ease::Unset;
  TweenData FinalAnimData;  // the flight into the counter

  template <class S>
  static void Describe(S& s) {
    using D = CoinLerpAnimData;
    s.Field("InitialSizeDeltaAmount", &D::InitialSizeDeltaAmount);
    s.Field("InitialSizeDeltaDuration", &D::InitialSizeDeltaDuration);
    s.Field("InitialSizeDeltaEase", &D::InitialSizeDeltaEase);
    s.Field("MoveOffset", &D::MoveOffset);
    s.Field("MoveDuration", &D::MoveDuration);
    s.Field("MoveEase", &D::MoveEase);
    s.Field("FinalSizeDeltaAmount", &D::FinalSizeDeltaAmount);
    s.Field("FinalSizeDeltaDuration", &D::FinalSizeDeltaDuration);
    s.Field("FinalSizeDeltaEase", &D::FinalSizeDeltaEase);
    s.Field("FinalAnimData", &D::FinalAnimData);
  }
};

struct CoinUIAnimData {
  int AmountCoins = 0;            // most coins that fly for one reward
  float DelayBetweenCoins = 0.0f;  // seconds between the starts of two coins
  CoinLerpAnimData AnimData;

  template <class S>
  static void Describe(S& s) {
    s.Field("AmountCoins", &CoinUIAnimData::AmountCoins);
    s.Field("DelayBetweenCoins", &CoinUIAnimData::DelayBetweenCoins);
    s.Field("AnimData", &CoinUIAnimData::AnimData);
  }
};

}  // namespace BrevikSDKSlim
