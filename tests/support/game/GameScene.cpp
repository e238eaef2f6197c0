// The game scene for the fixtures: the shipped scene loaded by build index,
// and the same scene with a fake ad network. It holds the game's components,
// so these live in the game's test support; a kit suite that reaches for them
// fails to link instead of failing on unknown types at run time.
#include "FakeVideoNetwork.h"
#include "RuntimeFixture.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "src/ads/AdsManager.h"

void RuntimeFixture::LoadGameScene() { m_Runtime->LoadScene(1); }

namespace TestSupport {

Engine::Json GameSceneJsonWithFakeAds() {
  Engine::Registry::Get().Component<FakeVideoNetwork>("Test.FakeVideoNetwork");
  std::ifstream in(std::filesystem::path(SNUG_CONTENT_DIR) / "scenes" / "Game.json");
  Engine::Json scene = Engine::Json::parse(in);
  for (Engine::Json& object : scene["objects"]) {
    if (object["name"] != "Managers") continue;
    for (Engine::Json& child : object["children"]) {
      if (child["name"] != "AdsManager") continue;
      child["components"][0]["IMediationNetwork"] = "Managers/AdsManager/FakeNetwork";
      child["children"] =
          Engine::Json::parse(R"([{"name": "FakeNetwork", "components": [{"type": "Test.FakeVideoNetwork"}]}])");
    }
  }
  return scene;
}

FakeVideoNetwork& BuildGameSceneWithFakeAds(Engine::Runtime& runtime, const Engine::Json& scene) {
  runtime.InstantiateSceneData(runtime.CreateScene("Game"), scene, "game scene with a fake ad network");
  auto* network = runtime.FindObjectOfType<FakeVideoNetwork>();
  if (network == nullptr) throw std::logic_error("the fake ad network was not built");
  runtime.Step(1.0 / 60.0);
  BrevikSDKSlim::AdsManager::Instance().IsInit = true;
  return *network;
}

}  // namespace TestSupport
