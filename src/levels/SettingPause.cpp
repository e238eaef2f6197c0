/*
 * Sets and clears one shared flag around the settings screen; the two manager lookups are
 * independent, so either manager may be absent without stopping the other's part.
 */
#include "src/levels/SettingPause.h"

#include "src/levels/LevelLookup.h"
#include "src/levels/PopUpManager.h"
#include "src/shell/MenuManager.h"

void SettingPause::OnSettingsButtonDown() {
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>()) popUps->isMenu = true;
  if (auto* menus = Levels::FindExisting<BrevikSDKSlim::MenuManagerBase>()) menus->OpenMenuScreen(k_SettingsScreen);
}

void SettingPause::SettingOff() {
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>()) popUps->isMenu = false;
}
