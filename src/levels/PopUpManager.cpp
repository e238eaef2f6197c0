/*
 * Drives the HUD's start panels, booster lock looks, countdown display and stored booster counts.
 * The four save methods share LoadCount, which finds a booster's key, count and widgets through
 * Slot, so one path serves them all. Widgets are tested before use, so a scene may leave some
 * unbound.
 */
#include "src/levels/PopUpManager.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/levels/LevelRoom.h"

using Engine::PlayerPrefs;

void PopUpManager::LevelStart() {
  if (levelStart) levelStart->SetActive(true);
  if (timerObj) timerObj->SetActive(true);
}

void PopUpManager::StarReqToOpenPower() {
  const int stars = Levels::StarTotal();
  for (std::size_t i = 0; i < unlockPower.unlockStars.size(); ++i) {
    // Each threshold is tested on its own, so the list need not be sorted. With thresholds 0, 5,
    // 12 and 20, a total of 12 unlocks the first three. A threshold without a matching powerObjs
    // entry is skipped.
    if (stars < unlockPower.unlockStars[i] || i >= unlockPower.powerObjs.size()) continue;
    const PowerObj& booster = unlockPower.powerObjs[i];
    if (booster.unlockObj) booster.unlockObj->SetActive(true);
    if (booster.lockObj) booster.lockObj->SetActive(false);
  }
  if (powerUseDisplay) powerUseDisplay->gameObject()->SetActive(false);
}

std::string PopUpManager::FormatCountdown(float timer) {
  // Clamped as floats first: a huge value must not overflow the conversion.
  // Not a number reads as 0: converting it to an integer is undefined.
  const auto part = [](float value) {
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(std::floor(value), 0.0f, 61.0f));
  };
  // 125.7 gives 2 and 5, shown as "02:05"; 4000 gives 66 minutes, cut to 61, and reads "61:40".
  // Negative values read "00:00".
  const int minutes = part(timer / 60.0f);
  const int seconds = part(std::fmod(timer, 60.0f));
  // "%02d:%02d" written by hand: both parts are 0..61, and this runs every frame.
  const char text[] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
                       static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10)};
  return std::string(text, sizeof text);
}

void PopUpManager::TimerDisplay(float timer, float maxTimer) {
  if (Engine::Text* label = timerText.get()) {
    std::string text = FormatCountdown(timer);  // short enough to stay off the heap
    // The text changes about once a second but this runs far more often, so an unchanged label is
    // left alone.
    if (label->text() != text) label->setText(std::move(text));
  }
  if (Engine::Slider* slider = timerSlideImage.get()) {
    // Without a positive maximum the slider is full while time remains and empty otherwise.
    float fraction = maxTimer > 0 ? timer / maxTimer : (timer > 0 ? 1.0f : 0.0f);
    // std::clamp would pass a NaN through, so it is replaced first.
    if (std::isnan(fraction)) fraction = 0;
    slider->setValue(std::clamp(fraction, 0.0f, 1.0f));
  }
}

void PopUpManager::LoadCount(Booster booster) {
  const BoosterSlot& slot = Slot(booster);
  int& count = this->*slot.count;
  // A stored 0 differs from a missing key: a player who has spent everything gets the video icon,
  // not another free charge.
  if (PlayerPrefs::HasKey(slot.key)) {
    count = PlayerPrefs::GetInt(slot.key);
    if (count <= 0) ShowVideoIcon(booster);
    else if (Engine::GameObject* badge = Badge(booster)) badge->SetActive(true);
  } else {
    count = 1;
    PlayerPrefs::SetInt(slot.key, 1);
  }
  ShowCount(booster);
  PlayerPrefs::Save();
}

void PopUpManager::HintSave() { LoadCount(k_Hint); }
void PopUpManager::TimerAddSave() { LoadCount(k_AddTime); }
void PopUpManager::FrozenTimerSave() { LoadCount(k_Freeze); }
void PopUpManager::ShadowTimerSave() { LoadCount(k_Shadow); }

void PopUpManager::TimerStop_Resume() {
  // A freeze holds the countdown through this same flag, so toggling it during one would let the
  // time run on early.
  if (!isTimerSecond) isFrozenTimer = !isFrozenTimer;
}
