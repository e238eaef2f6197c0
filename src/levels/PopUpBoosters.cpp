// The booster buttons of PopUpManager: gates, rewarded-video refills at a
// count of zero, the four effects and the booster message.
#include <algorithm>
#include <string>

#include "src/ads/AdsManager.h"
#include "src/foundation/SaturatingMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/math/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "src/levels/AudioSound.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/GamePlay.h"
#include "src/levels/LevelLookup.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"

using Engine::PlayerPrefs;

namespace {

// No Part of the game names a placement for these videos.
constexpr const char* k_BoosterPlacement = "None";

// The scale below which the current item still sits in the box (not thrown).
constexpr float k_UnthrownScaleSquared = 1e-10f;

// Returns a pointer to member, so a sound can be chosen without an AudioSound at hand. The return
// after the switch covers a value outside the enum with the hint sound.
AudioSound::Clip AudioSound::*SoundOf(PopUpManager::Booster booster) {
  switch (booster) {
    case PopUpManager::k_Hint: return &AudioSound::placeHint;
    case PopUpManager::k_AddTime: return &AudioSound::timerAdd;
    case PopUpManager::k_Freeze: return &AudioSound::freezeTime;
    case PopUpManager::k_Shadow: return &AudioSound::shadowShow;
  }
  return &AudioSound::placeHint;
}

}  // namespace

// The rows are indexed by the enum's value, without a range check, so their order must follow
// Booster: k_Freeze is 2 and picks the third row, with k_FrozenKey. A new booster needs its row at
// the matching position.
const PopUpManager::BoosterSlot& PopUpManager::Slot(Booster booster) {
  static const BoosterSlot slots[] = {
      {k_HintKey, &PopUpManager::hints, &PopUpManager::hintText, &PopUpManager::adHint, &PopUpManager::AfterRewardAd},
      {k_TimerAddKey, &PopUpManager::timerAdd, &PopUpManager::timerAddText, &PopUpManager::adTimer,
       &PopUpManager::AfterRewardTimer},
      {k_FrozenKey, &PopUpManager::frozenAdd, &PopUpManager::frozenAddTxt, &PopUpManager::adFrozen,
       &PopUpManager::AFterRewardFrozen},
      {k_ShadowKey, &PopUpManager::shadowAdd, &PopUpManager::shadowAdTxt, &PopUpManager::adShadow,
       &PopUpManager::AFterRewardShadow},
  };
  return slots[static_cast<int>(booster)];
}

// The four buttons differ only in the booster and the effect they pass; gates, video and spending
// are shared in PressBooster.
void PopUpManager::HintObject() { PressBooster(k_Hint, &PopUpManager::PlaceHint); }
void PopUpManager::TimerAdd() { PressBooster(k_AddTime, &PopUpManager::AddTime); }
void PopUpManager::FrozenTime() { PressBooster(k_Freeze, &PopUpManager::Freeze); }
void PopUpManager::ShadowObj() { PressBooster(k_Shadow, &PopUpManager::ShowSilhouettes); }

void PopUpManager::AfterRewardAd() { Refill(k_Hint); }
void PopUpManager::AfterRewardTimer() { Refill(k_AddTime); }
void PopUpManager::AFterRewardFrozen() { Refill(k_Freeze); }
void PopUpManager::AFterRewardShadow() { Refill(k_Shadow); }

void PopUpManager::PressBooster(Booster booster, bool (PopUpManager::*effect)()) {
  SnugHomeManager* home = SnugHomeManager::Current();
  GamePlay* play = home != nullptr ? home->gamePlay.get() : nullptr;
  // Covers a missing room too: without a manager or its GamePlay the press does nothing. Past this
  // line home is known to be non-null.
  if (play == nullptr || !play->isLevelStart || play->isLevelComplete) return;
  if (booster == k_Shadow) {
    const BoxObjectsThorw* box = home->boxObjectsThorw.get();
    if (box == nullptr || box->boxState != BoxState::Unpack) return;
  }

  const BoosterSlot& slot = Slot(booster);
  // A reference to the booster's own member, such as hints, so the decrement below changes the
  // field itself.
  int& count = this->*slot.count;
  if (count <= 0) {
    auto* ads = Levels::FindExisting<BrevikSDKSlim::AdsManager>();
    // With no charge and no video ready the press ends before the tap sound, so the player hears
    // nothing.
    if (ads == nullptr || !ads->IsRewardVideoLoaded()) return;
    if (AudioSound* sounds = Levels::FindExisting<AudioSound>()) sounds->TapToStart();
    // The reward may arrive after this component is gone, so the callback holds a checked
    // reference instead of a bare this.
    const Engine::Ref<PopUpManager> self(this);
    const auto refill = slot.refill;
    ads->ShowRewardVideo(
        [self, refill] {
          if (PopUpManager* popUps = self.get()) (popUps->*refill)();
        },
        nullptr, k_BoosterPlacement);
    return;
  }

  if (!(this->*effect)()) return;  // nothing to act on: nothing spent
  AudioSound::PlaySFX(SoundOf(booster));
  PowerUseShow(booster);
  // Spent only after the effect has accepted. From a count of 1 the label shows 0, the video icon
  // replaces the badge and 0 is stored, so the next press offers a video. Saving at once keeps the
  // spent charge spent after a restart.
  --count;
  ShowCount(booster);
  if (count <= 0) ShowVideoIcon(booster);
  PlayerPrefs::SetInt(slot.key, count);
  PlayerPrefs::Save();
}

void PopUpManager::Refill(Booster booster) {
  const BoosterSlot& slot = Slot(booster);
  int& count = this->*slot.count;
  count = BrevikSDKSlim::SaturatingAdd(count, 1);  // read from the store: it may sit at the limit
  PlayerPrefs::SetInt(slot.key, count);
  PlayerPrefs::Save();
  // The icon goes only once there is a charge to use: 0 becomes 1 and hides it, while a stored -3
  // becomes -2 and the video is still needed.
  if (count > 0)
    if (Engine::GameObject* icon = VideoIcon(booster)) icon->SetActive(false);
  if (Engine::GameObject* badge = Badge(booster)) badge->SetActive(true);
  ShowCount(booster);
}

void PopUpManager::ShowCount(Booster booster) {
  const BoosterSlot& slot = Slot(booster);
  if (Engine::Text* label = (this->*slot.label).get()) label->setText(std::to_string(this->*slot.count));
}

// Null when the label is missing, and also when its object has no parent, so callers test the
// result.
Engine::GameObject* PopUpManager::Badge(Booster booster) const {
  const Engine::Text* label = (this->*Slot(booster).label).get();
  return label != nullptr ? label->gameObject()->parent() : nullptr;
}

Engine::GameObject* PopUpManager::VideoIcon(Booster booster) const { return (this->*Slot(booster).videoIcon).get(); }

void PopUpManager::ShowVideoIcon(Booster booster) {
  if (Engine::GameObject* icon = VideoIcon(booster)) icon->SetActive(true);
  if (Engine::GameObject* badge = Badge(booster)) badge->SetActive(false);
}

// ---------------------------------------------------------------- effects

bool PopUpManager::PlaceHint() {
  SnugHomeManager* home = SnugHomeManager::Current();
  BoxObjectsThorw* box = home != nullptr ? home->boxObjectsThorw.get() : nullptr;
  if (box == nullptr || box->dragObjs.empty()) return false;
  Engine::GameObject* item = box->dragObjs[0].get();
  if (item == nullptr) return false;
  const Engine::Vector3 scale = item->transform()->localScale();
  // Compares the squared length, which needs no square root: 1e-10 stands for a length of 1e-5. A
  // scale of zero is refused, while 0.01 on each axis gives 0.0003 and passes.
  if (glm::dot(scale, scale) < k_UnthrownScaleSquared) return false;  // still in the box
  // The drag is released only after the box accepts the move, so a refused hint leaves the item in
  // the player's hand and the charge unspent.
  if (!box->MovePositionObj(item)) return false;
  // A finger holding the item lets go of it: the snap alone moves it now.
  if (GamePlay* play = home->gamePlay.get(); play != nullptr && play->dragObj.get() == item) play->ResetDrag();
  return true;
}

bool PopUpManager::AddTime() {
  SnugHomeManager* home = SnugHomeManager::Current();
  if (home == nullptr) return false;
  const float total = static_cast<float>(home->totalTime);
  // home->timerAdd is the room's bonus in seconds, not this class's timerAdd, which counts
  // charges. With 50 s left, a bonus of 20 and a total of 60, the timer stops at 60. The inner max
  // keeps the upper bound from falling below 0, since std::clamp needs its bounds in order.
  home->timer = std::clamp(home->timer + static_cast<float>(home->timerAdd), 0.0f, std::max(total, 0.0f));
  return true;
}

// Cannot refuse, so a press spends its charge even when it only restarts a running freeze.
bool PopUpManager::Freeze() {
  TimerStart();
  return true;
}

bool PopUpManager::ShowSilhouettes() {
  // Runs on a repeated use as well, so silhouettes already showing grow from zero again.
  ShadowShow();
  if (m_ShadowRunning) {
    m_ShadowLeft = static_cast<float>(timerShadow);  // a second use starts the time again
  } else {
    m_ShadowRoutine = StartCoroutine(TimerShadow());
  }
  return true;
}

void PopUpManager::PowerUseShow(int index) {
  Engine::Text* label = powerUseDisplay.get();
  if (label == nullptr) return;
  Engine::GameObject* go = label->gameObject();
  // The animator and scale are reset before the object is activated at the end, so a message that
  // is still showing starts over instead of carrying on from where it was.
  if (auto* animator = go->GetComponent<Engine::Animator>()) animator->Rebind();
  go->transform()->setLocalScale(Engine::Vector3(0, 0, 0));
  // powerUseText comes from scene data and may hold fewer entries than there are boosters, so the
  // index is checked before it is used.
  if (index >= 0 && static_cast<std::size_t>(index) < powerUseText.size())
    label->setText(powerUseText[static_cast<std::size_t>(index)]);
  else
    Engine::Logger::Default().LogWarning("PopUpManager: no booster message for index " + std::to_string(index));
  go->SetActive(true);
}
