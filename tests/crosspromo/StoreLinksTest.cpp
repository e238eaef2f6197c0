// The store links of promoted apps: the app id the attribution service gets,
// which links may be opened, and the names the titles become in analytics.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Application.h"
#include "engine/services/ServiceJournal.h"
#include "src/crosspromo/CrossPromoNames.h"
#include "src/crosspromo/GameId.h"
#include "src/crosspromo/StoreLinks.h"

namespace {

using BrevikSDKSlim::GameId;

TEST(GameIdTest, EachKindOfStoreLinkGivesItsOwnId) {
  struct Case {
    const char* link;
    const char* id;       // GameId::ID
    const char* android;  // GameId::AndroidID
    const char* ios;      // GameId::IOS_ID
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.app", "com.example.app", "com.example.app", ""},
      {"https://play.google.com/store/apps/details?id=com.example.app&hl=en", "com.example.app", "com.example.app", ""},
      {"", "", "", ""},
      // Not mangled into a would-be package: an iOS link has its own rule.
      {"https://apps.apple.com/app/id123456", "123456", "", "123456"},
      {"https://apps.apple.com/us/app/shelf-sort/id987?mt=8", "987", "", "987"},
      {"market://details?id=com.example.app", "", "", ""},
      {"https://example.org/details?id=com.example.app", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(GameId::ID(c.link), c.id);
    EXPECT_EQ(GameId::AndroidID(c.link), c.android);
    EXPECT_EQ(GameId::IOS_ID(c.link), c.ios);
  }
}

// The whole link is judged, not just its host. "id=com.a&x=<script>" is refused though the id
// "com.a" is well formed, because what follows the id is checked as well. An id must also be
// present: "id=" and "/app/id" both fail, and an App Store id must be all digits, so "id12x"
// fails.
TEST(StoreLinkTest, OnlyStoreLinksOfTheExpectedFormPass) {
  const std::pair<const char*, bool> cases[] = {
      {"https://play.google.com/store/apps/details?id=com.marvane.shelfsort", true},
      {"https://play.google.com/store/apps/details?id=com.marvane.shelfsort&hl=en", true},
      {"market://details?id=com.marvane.shelfsort&pid=af_cross_promotion&c=VideoInterstitial0&af_sub1=Game", true},
      {"https://apps.apple.com/app/id123456", true},
      {"https://apps.apple.com/us/app/shelf-sort/id123456?mt=8", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"http://play.google.com/store/apps/details?id=com.marvane.shelfsort", false},  // not https
      {"https://play.google.com.evil.example/store/apps/details?id=a", false},
      {"https://play.google.com/store/apps/details?id=", false},
      {"https://play.google.com/store/apps/details?id=com.a&x=<script>", false},
      {"https://play.google.com/store/apps/details?id=com.a b", false},
      {"market://details?id=com.a\nSet-Cookie: x", false},
      {"https://apps.apple.com/app/id", false},
      {"https://apps.apple.com/app/id12x", false},
      {"https://apps.apple.com/../app/id1", false},
      {"intent://details?id=com.a#Intent;end", false},
  };
  for (const auto& [link, ok] : cases) EXPECT_EQ(BrevikSDKSlim::IsStoreLink(link), ok) << link;
  // Length is limited too: this link starts in the accepted form but runs past 3000 characters.
  EXPECT_FALSE(BrevikSDKSlim::IsStoreLink("https://play.google.com/store/apps/details?id=a&" + std::string(3000, 'x')));
}

// Opening a link uses the logger and the service journal, so these tests need a runtime; the tests
// above call plain functions and do without one.
class OpenStoreLinkTest : public RuntimeFixture {};

TEST_F(OpenStoreLinkTest, AStoreLinkReachesTheOpenerAndAnyOtherIsRefused) {
  std::vector<std::string> logs;
  runtime().logger().SetSink([&](Engine::LogType, std::string_view line) { logs.emplace_back(line); });
  EXPECT_TRUE(BrevikSDKSlim::OpenStoreLink("https://play.google.com/store/apps/details?id=com.a"));
  EXPECT_FALSE(BrevikSDKSlim::OpenStoreLink("https://evil.example/"));
  // Read after both calls, so a single entry shows that the refused link never got as far as the
  // opener.
  const auto calls = Engine::Services::ServiceJournal::Get().CallsOf("url-opener");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments["url"], "https://play.google.com/store/apps/details?id=com.a");
  // Stops the test here when nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(logs.empty());
  EXPECT_NE(logs.back().find("refused to open \"https://evil.example/\": not a store link"), std::string::npos);
}

// Each replaced character becomes its own underscore and runs are not merged, so the colon and the
// space in "Tidy: Tiles" give two. An empty title becomes "_", which keeps that part of the event
// name from being empty, and long titles are cut to 40 characters.
TEST(CrossPromoNamesTest, TitlesBecomeOnePartOfAnEventName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Shelf Sort", "Shelf_Sort"},
      {"Tidy: Tiles", "Tidy__Tiles"},  // a ':' would split the event
      {"Garden Pop!", "Garden_Pop!"},
      {"", "_"},
      {"a/b\\c\"d", "a_b_c_d"},
  };
  for (const auto& [title, part] : cases) EXPECT_EQ(BrevikSDKSlim::CrossPromoEventPart(title), part) << title;
  EXPECT_EQ(BrevikSDKSlim::CrossPromoEventPart(std::string(100, 'x')).size(), 40u);
}

}  // namespace
