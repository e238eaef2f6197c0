/*
 * Pays the first-completion reward and then schedules the game reset, reading the room from the
 * list PopUpManager refers to. OnEnable rearms the claim and refreshes the picture; ClaimBtn goes
 * through the coin animation or straight to OnAnimationFinished.
 */
#include "src/levels/LevelComplSnug.h"

#include "engine/tween/Tweens.h"
#include "src/levels/LevelLookup.h"
#include "src/levels/LevelRoom.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/GameManager.h"
#include "src/shell/HUDManager.h"

namespace {

LevelRoom* RoomInPlay() {
  PopUpManager* popUps = Levels::FindExisting<PopUpManager>();
  LevelUnlockManager* rooms = popUps != nullptr ? popUps->unlockManagerRoom.get() : nullptr;
  return rooms != nullptr ? rooms->RoomInPlay() : nullptr;
}

}  // namespace

void LevelComplSnug::Start() {
  if (BrevikSDKSlim::CoinGroup* group = m_CoinGroup.get()) group->SetCoins(amountStar, false);
}

void LevelComplSnug::OnEnable() {
  m_Claimed = false;
  LevelComplSprite();
}

void LevelComplSnug::LevelComplSprite() {
  Engine::Image* picture = roomLevelCompl.get();
  if (picture == nullptr) return;
  if (const LevelRoom* room = RoomInPlay()) picture->setSprite(room->unlockRoom.levelCompl);
}

// An unknown room also gives false, so the claim pays nothing but still resets.
bool LevelComplSnug::OnceTimeStar() const {
  const LevelRoom* room = RoomInPlay();
  return room != nullptr && !room->unlockRoom.isLevelCompl;
}

void LevelComplSnug::ClaimBtn() {
  if (m_Claimed) return;
  m_Claimed = true;
  if (OnceTimeStar() && amountStar > 0) {
    Engine::RectTransform* from = m_CoinGroup ? m_CoinGroup->CoinTarget() : nullptr;
    // The callback can outlive the popup, so it holds a Ref and checks it.
    const Engine::Ref<LevelComplSnug> self(this);
    BrevikSDKSlim::HUDManager::Instance().AnimateCoins(amountStar, from, [self] {
      if (LevelComplSnug* popup = self.get()) popup->OnAnimationFinished();
    });
  } else {
    OnAnimationFinished();
  }
}

void LevelComplSnug::OnAnimationFinished() {
  // The callback captures nothing from the popup, so the reset does not depend on it still
  // existing.
  Engine::Tweens::DelayedCall(
      k_ResetDelay,
      [] {
        if (auto* loop = Levels::FindExisting<BrevikSDKSlim::GameManager>()) loop->ResetGame();
      },
      true);
}
