#pragma once
// A debug overlay canvas shown only while the screen's aspect ratio (height over
// width, to two decimals) matches the configured one.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Canvas.h"

namespace BrevikSDKSlim {

class IphoneXDiagram : public Engine::MonoBehaviour {
 public:
  Engine::Ref<Engine::Canvas> Canvas;
  float IphoneXAspectRatio = 2.165333f;

  template <class S>
  static void Describe(S& s) {
    s.Field("Canvas", &IphoneXDiagram::Canvas);
    s.Field("IphoneXAspectRatio", &IphoneXDiagram::IphoneXAspectRatio);
  }

  void Awake() override;
  void Update() override;

  // A ratio brought to two decimals, halves going to the even neighbour, in single precision.
  static float RoundToHundredths(float value);
};

}  // namespace BrevikSDKSlim
