#pragma once
// Tween identifiers. A game reset kills every running tween except those whose
// identifier is on the exclusion list: the kit's -100 and -90, then the game's own.
#include <string>
#include <utility>
#include <vector>

namespace BrevikSDKSlim {

class TweenIDsBase {
 public:
  static constexpr int RateUsRays = -100;
  static constexpr int NoKillOnReset = -90;
  static constexpr int Default = -80;
  static const std::vector<int>& IdsBase();

  // IdsBase followed by TweenIDs::Ids, built on first use.
  static const std::vector<int>& IdsToExcludeFromGameReset();

  struct FieldDescription {
    std::string name;
    int value;
  };
  // The integer identifiers of TweenIDs, then those of TweenIDsBase.
  static const std::vector<FieldDescription>& TweenIDsFields();
  // (name, value) pairs of those fields, for an identifier chooser.
  static std::vector<std::pair<std::string, int>> ValuesDropdownData();

 private:
  static std::vector<int> s_IdsToExcludeFromGameReset;
};

// The game's own identifiers; those listed in Ids survive a game reset.
class TweenIDs : public TweenIDsBase {
 public:
  static constexpr int Example = 1;
  static const std::vector<int>& Ids();
};

// Creation-order numbers of the kit's managers (lower is earlier). No component
// applies them: the engine's creation order holds.
struct eExecutionOrderBase {
  static constexpr int StorageManager = -300;
  static constexpr int AnalyticsManager = -200;
  static constexpr int AdsManager = -80;
  static constexpr int InputManager = -75;
  static constexpr int GameManager = -70;
  static constexpr int LevelManager = -65;
  static constexpr int MenuManager = -60;
  static constexpr int MenuScreenRef = -55;
  static constexpr int SoundManager = -50;
  static constexpr int Animator = -10;
  static constexpr int CameraBehaviour = 100;
};
struct eExecutionOrder : eExecutionOrderBase {};

}  // namespace BrevikSDKSlim
