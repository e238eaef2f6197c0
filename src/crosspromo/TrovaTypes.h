#pragma once
// One creative of the cross-promotion client, ready or being loaded for a
// view (held in memory only), with its two enums and the callback type.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace Trova {

// Each name is also the server folder of that kind of creative.
enum class CreativeType : int { IconS = 1, IconM = 2, VideoNative = 8, VideoMoreGames = 16, VideoInterstitial = 32 };

enum class AdStatus : int { None = 1, FailedToLoad = 2, Loaded = 4, Loading = 8 };

// "IconS", "IconM", ...; "" for a value outside the enum.
const char* CreativeTypeName(CreativeType type);
const char* AdStatusName(AdStatus status);

struct Ad_Details_Loaded {
  std::string label;     // the title shown
  std::string name;      // the app's name
  std::string appURL;    // the app's store link
  std::string videoURL;  // a server address or, for a stored interstitial video, a local file path
  std::shared_ptr<const Engine::Texture2D> texture;
  int creativeIndex = 0;
  CreativeType creativeType = CreativeType::IconS;
  AdStatus adStatus = AdStatus::None;
};

using AdDetailsPtr = std::shared_ptr<Ad_Details_Loaded>;
// Called on the main thread when a requested creative is loaded or has failed.
using OnAdCached = std::function<void(const AdDetailsPtr&)>;

}  // namespace Trova
