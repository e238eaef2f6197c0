#include "levels/SettingPause.h"

#include "levels/LevelLookup.h"
#include "levels/PopUpManager.h"
#include "shell/MenuManager.h"

void SettingPause::OnSettingsButtonDown() {
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>()) popUps->isMenu = true;
  if (auto* menus = Levels::FindExisting<BrevikSDKSlim::MenuManagerBase>()) menus->OpenMenuScreen(k_SettingsScreen);
}

void SettingPause::SettingOff() {
  if (PopUpManager* popUps = Levels::FindExisting<PopUpManager>()) popUps->isMenu = false;
}
