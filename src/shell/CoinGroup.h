#pragma once
// A coin icon with a number: the label shows an amount, and the icon can pop
// (its Scaler restarts) when the amount changes. Its icon rectangle is where
// flying coins start (the screens' groups) or land (the HUD counter).
//
// CoinUpdater is the HUD's counter: while enabled it shows the stored coin
// amount and follows every change of it, popping the icon when
// AutoPopAnimation is set.
//
// Scene data (references found by SetRefs at authoring time, stored here):
//   {"type": "BrevikSDKSlim.CoinGroup", "m_CoinText": "path", "m_TextScaler": "path",
//    "m_CoinTarget": "path/Coin", "m_IconScaler": "path/Coin"}
//   "BrevikSDKSlim.CoinUpdater" takes the same fields and "AutoPopAnimation" (true).
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/AnimatorsTweens.h"

namespace BrevikSDKSlim {

class CoinGroup : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Text> m_CoinText;
  Engine::Ref<Scaler> m_TextScaler;  // found with the others; never animated
  Engine::Ref<Engine::RectTransform> m_CoinTarget;
  Engine::Ref<Scaler> m_IconScaler;

  template <class S>
  static void Describe(S& s) {
    s.Field("m_CoinText", &CoinGroup::m_CoinText);
    s.Field("m_TextScaler", &CoinGroup::m_TextScaler);
    s.Field("m_CoinTarget", &CoinGroup::m_CoinTarget);
    s.Field("m_IconScaler", &CoinGroup::m_IconScaler);
  }

  // Authoring step: the first label among the children, the first Scaler below
  // it, the deep child "Coin" and the first Scaler below that.
  virtual void SetRefs();
  void Awake() override {}
  void OnEnable() override {}
  void OnDisable() override {}
  // Shows the amount; with i_PopAnim, restarts the icon's Scaler (when there is one).
  virtual void SetCoins(int i_Value, bool i_PopAnim);

  Engine::RectTransform* CoinTarget() const { return m_CoinTarget.get(); }
};

class CoinUpdater : public CoinGroup {
 public:
  bool AutoPopAnimation = true;

  template <class S>
  static void Describe(S& s) {
    CoinGroup::Describe(s);
    s.Field("AutoPopAnimation", &CoinUpdater::AutoPopAnimation);
  }

  // Follows the stored coin amount and shows it now, without a pop.
  void OnEnable() override;
  void OnDisable() override;
  virtual void CoinsChanged(int i_Value);

 private:
  Engine::Delegate<int> CoinsListener() { return Engine::Delegate<int>::Bind(this, &CoinUpdater::CoinsChanged); }
};

}  // namespace BrevikSDKSlim
