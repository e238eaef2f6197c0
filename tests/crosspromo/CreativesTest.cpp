// Making creatives ready against the loopback server serving the sample
// folder: the address of each kind of creative, the interstitial videos in
// their two slot files, and the more-games queue.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TrovaFixture.h"

namespace {

using Fault = LoopbackServer::Fault;
using Trova::AdDetailsPtr;
using Trova::AdStatus;
using Trova::CreativeType;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class CreativesTest : public TrovaFixture {
 protected:
  // Steps until the callback has run (at most 20 frames).
  AdDetailsPtr Await(const std::function<void(Trova::OnAdCached)>& request) {
    AdDetailsPtr got;
    request([&](const AdDetailsPtr& ad) { got = ad; });
    for (int i = 0; i < 20 && !got; ++i) Step();
    return got;
  }
  std::filesystem::path Slot(int slot) const {
    return dataDir() / ("VideoInterstitial" + std::to_string(slot) + ".mp4");
  }
};

struct KindCase {
  CreativeType kind;
  const char* folder;     // of the address the record carries
  const char* extension;  // "" for none
  int textureWidth;       // 0: no texture
};

TEST_F(CreativesTest, EachKindOfCreativeHasItsAddressAndItsImage) {
  Trova::Trova_Settings& client = ReadyClient();
  StepFor(0.1);
  const std::string base = client.BaseAddress();
  const KindCase cases[] = {
      {CreativeType::IconM, "IconM", "", 128},
      {CreativeType::VideoNative, "VideoNative", ".mp4", 0},
      {CreativeType::VideoMoreGames, "VideoMoreGames", ".mp4", 64},  // its image is the small icon
  };
  for (unsigned seed = 0; seed < 4; ++seed) {
    for (const KindCase& c : cases) {
      SCOPED_TRACE(std::string(c.folder) + " seed " + std::to_string(seed));
      client.SeedCreativePick(seed);
      const AdDetailsPtr ad = Await([&](Trova::OnAdCached done) { client.GetCustomAdTrova("Shelf_Sort", c.kind, done); });
      ASSERT_NE(ad, nullptr);
      EXPECT_EQ(ad->adStatus, AdStatus::Loaded);
      EXPECT_EQ(ad->creativeType, c.kind);
      ASSERT_TRUE(ad->creativeIndex == 0 || ad->creativeIndex == 1);  // quantityVideo 2
      const std::string stem = ad->creativeIndex == 0 ? "Shelf_Sort" : "Shelf_Sort1";
      EXPECT_EQ(ad->videoURL, base + c.folder + "/" + stem + c.extension);
      EXPECT_EQ(ad->label, "Shelf Sort");
      EXPECT_EQ(ad->appURL, "https://play.google.com/store/apps/details?id=com.marvane.shelfsort");
      EXPECT_EQ(ad->texture ? ad->texture->width : 0, c.textureWidth);
      if (ad->texture) {
        EXPECT_EQ(client.texture_, ad->texture);
      }
    }
  }
  // A small icon alone is asked for by no view: nothing comes back.
  EXPECT_EQ(Await([&](Trova::OnAdCached done) { client.GetCustomAdTrova("Shelf_Sort", CreativeType::IconS, done); }),
            nullptr);

  // An icon that is no image: failed, with the client's text.
  server().SetFault("IconM/Tidy_Tiles.jpg", Fault::NotImage);
  const AdDetailsPtr broken =
      Await([&](Trova::OnAdCached done) { client.GetCustomAdTrova("Tidy_Tiles", CreativeType::IconM, done); });
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->adStatus, AdStatus::FailedToLoad);
  EXPECT_EQ(client.error_, "Texture is null");
  server().SetFault("IconM/Tidy_Tiles.jpg", Fault::NotFound);
  Await([&](Trova::OnAdCached done) { client.GetCustomAdTrova("Tidy_Tiles", CreativeType::IconM, done); });
  EXPECT_EQ(client.error_, "Could not download creative HTTP/1.1 404 Not Found");
}

TEST_F(CreativesTest, InterstitialVideosAlternateBetweenTwoSlotFiles) {
  Trova::Trova_Settings& client = ReadyClient();
  const auto ask = [&] {
    return Await([&](Trova::OnAdCached done) { client.GetAdDetails(CreativeType::VideoInterstitial, done); });
  };
  const AdDetailsPtr first = ask();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->adStatus, AdStatus::Loaded);
  EXPECT_EQ(first->name, "Shelf_Sort");
  EXPECT_EQ(first->videoURL, Slot(1).string());
  const std::string firstStem = first->creativeIndex == 0 ? "Shelf_Sort" : "Shelf_Sort1";
  EXPECT_EQ(ReadFile(Slot(1)), ReadFile(k_SampleServer / "VideoInterstitial" / (firstStem + ".mp4")));
  ASSERT_NE(first->texture, nullptr);
  EXPECT_EQ(client.intAdStatus, AdStatus::Loaded);
  EXPECT_EQ(client.IntVideo_AdsCount, 1);

  const AdDetailsPtr second = ask();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name, "Tidy_Tiles");
  EXPECT_EQ(second->videoURL, Slot(0).string());
  EXPECT_EQ(ReadFile(Slot(0)), ReadFile(k_SampleServer / "VideoInterstitial/Tidy_Tiles.mp4"));
  EXPECT_EQ(client.IntVideo_AdsCount, 0);

  // A request while a download runs is dropped.
  int calls = 0;
  client.GetAdDetails(CreativeType::VideoInterstitial, [&](const AdDetailsPtr&) { ++calls; });
  EXPECT_EQ(client.intAdStatus, AdStatus::Loading);
  client.GetAdDetails(CreativeType::VideoInterstitial, [&](const AdDetailsPtr&) { ++calls; });
  for (int i = 0; i < 20 && client.intAdStatus == AdStatus::Loading; ++i) Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(client.IntVideo_AdsCount, 1);  // Garden_Pop went to slot 1; Tidy_Tiles' slot 0 stays
  EXPECT_EQ(ReadFile(Slot(0)), ReadFile(k_SampleServer / "VideoInterstitial/Tidy_Tiles.mp4"));
}

TEST_F(CreativesTest, AFailedInterstitialEndsAsFailedAndLeavesTheClientUsable) {
  Trova::Trova_Settings& client = ReadyClient();
  const auto ask = [&] {
    return Await([&](Trova::OnAdCached done) { client.GetAdDetails(CreativeType::VideoInterstitial, done); });
  };
  const AdDetailsPtr good = ask();  // Shelf_Sort into slot 1
  ASSERT_NE(good, nullptr);
  const std::string stored = ReadFile(Slot(1));

  // The video download fails: failed, no slot moves, no file changes.
  server().SetFault("VideoInterstitial/Tidy_Tiles.mp4", Fault::ShortBody);
  const AdDetailsPtr cut = ask();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->adStatus, AdStatus::FailedToLoad);
  EXPECT_EQ(client.intAdStatus, AdStatus::FailedToLoad);
  EXPECT_EQ(client.IntVideo_AdsCount, 1);
  EXPECT_FALSE(std::filesystem::exists(Slot(0)));
  EXPECT_EQ(ReadFile(Slot(1)), stored);

  // The move into the slot fails (the slot is a folder that cannot be
  // replaced): failed too, never left loading.
  std::filesystem::create_directories(Slot(0) / "in-the-way");
  const AdDetailsPtr unmoved = ask();  // Garden_Pop
  ASSERT_NE(unmoved, nullptr);
  EXPECT_EQ(unmoved->adStatus, AdStatus::FailedToLoad);
  EXPECT_EQ(client.intAdStatus, AdStatus::FailedToLoad);
  EXPECT_EQ(client.IntVideo_AdsCount, 1);
  EXPECT_NE(client.error_.find("VideoInterstitial0.mp4"), std::string::npos) << client.error_;
  EXPECT_EQ(ReadFile(Slot(1)), stored);

  // Usable again at once.
  std::filesystem::remove_all(Slot(0));
  const AdDetailsPtr next = ask();  // Shelf_Sort again
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->adStatus, AdStatus::Loaded);
  EXPECT_EQ(next->videoURL, Slot(0).string());
  EXPECT_EQ(client.intAdStatus, AdStatus::Loaded);
}

TEST_F(CreativesTest, TheMoreGamesQueueFillsOnceTheChainCompletesAndHoldsItsLimit) {
  Trova::Trova_Settings& client = MakeClient();
  StepFor(1.0);
  EXPECT_TRUE(client.isInitialized);
  StepFor(60);  // far more passes than the limit needs
  ASSERT_EQ(client.moreGames_Ads.size(), 5u);
  EXPECT_EQ(client.moreGamesLoading(), 0);
  // Taken first in, first out, in the more-games rotation's order.
  const char* order[] = {"Garden_Pop", "Shelf_Sort", "Tidy_Tiles", "Garden_Pop", "Shelf_Sort"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(client.moreGames_Ads[i]->name, order[i]);
  for (const AdDetailsPtr& ad : client.moreGames_Ads) {
    EXPECT_EQ(ad->adStatus, AdStatus::Loaded);
    ASSERT_NE(ad->texture, nullptr);
  }

  const AdDetailsPtr taken = client.GetAdDetailsMG(CreativeType::VideoMoreGames);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->name, "Garden_Pop");
  EXPECT_EQ(taken->videoURL, client.BaseAddress() + "VideoMoreGames/Garden_Pop.mp4");
  const AdDetailsPtr asNative = client.GetAdDetailsMG(CreativeType::VideoNative);
  ASSERT_NE(asNative, nullptr);
  EXPECT_EQ(asNative->creativeType, CreativeType::VideoNative);
  const std::string stem = asNative->creativeIndex == 0 ? "Shelf_Sort" : "Shelf_Sort1";
  EXPECT_EQ(asNative->videoURL, client.BaseAddress() + "VideoNative/" + stem + ".mp4");
  EXPECT_EQ(client.moreGames_Ads.size(), 3u);
  StepFor(30);
  EXPECT_EQ(client.moreGames_Ads.size(), 5u);

  // A more-games icon that fails leaves the queue shorter, and the rest goes on.
  while (client.GetAdDetailsMG(CreativeType::VideoMoreGames)) {
  }
  server().SetFault("IconS/Tidy_Tiles.jpg", Fault::NotFound);
  StepFor(30);
  EXPECT_GE(client.moreGames_Ads.size(), 3u);
  for (const AdDetailsPtr& ad : client.moreGames_Ads) EXPECT_NE(ad->name, "Tidy_Tiles");
}

}  // namespace
