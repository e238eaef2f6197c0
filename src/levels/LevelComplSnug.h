#pragma once
// The room's star popup, shown after a completed level: the room's completed
// picture and its star reward. Its claim pays amountStar stars through the
// HUD's coin fly the first time the room is completed (the reset that follows
// marks the room completed), then resets the game 0.5 s of real time after the
// last star has landed; a room completed before pays nothing and resets 0.5 s
// after the claim.
//
// The claim acts once per showing of the popup: a second press (or a press
// while the stars still fly) neither pays nor resets again.
//
// Scene data:
//   {"type": "LevelComplSnug", "m_CoinGroup": "path", "amountStar": 3, "roomLevelCompl": "path"}
// with the claim button's click bound to ClaimBtn.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "src/shell/CoinGroup.h"

class LevelComplSnug : public Engine::MonoBehaviour {
 public:
  static constexpr float k_ResetDelay = 0.5f;  // real time

  Engine::Ref<BrevikSDKSlim::CoinGroup> m_CoinGroup;  // its coin icon is where the stars start
  int amountStar = 3;
  Engine::Ref<Engine::Image> roomLevelCompl;

  template <class S>
  static void Describe(S& s) {
    s.Field("m_CoinGroup", &LevelComplSnug::m_CoinGroup);
    s.Field("amountStar", &LevelComplSnug::amountStar);
    s.Field("roomLevelCompl", &LevelComplSnug::roomLevelCompl);
    s.Method("ClaimBtn", &LevelComplSnug::ClaimBtn);
  }

  void Start() override;
  void OnEnable() override;

  // The room in play's completed picture.
  void LevelComplSprite();
  void ClaimBtn();
  // True while the room in play has not been completed before.
  bool OnceTimeStar() const;
  void OnAnimationFinished();

  // The claim of this showing has been made.
  bool claimed() const { return m_Claimed; }

 private:
  bool m_Claimed = false;
};
