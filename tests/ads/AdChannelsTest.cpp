// The ad event channels and the network error: the order global listeners and
// callers hear a request in, that a request channel is a copy of the global
// lists, the placement rule, and the error's parsing and text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/ads/AdEventChannels.h"
#include "engine/core/Logger.h"

namespace {

using namespace BrevikSDKSlim;
using Close = RewardVideoEvents::RewardVideoClose;
using Named = RewardVideoEvents::RewardVideoSuccess;

// Records what its handlers hear, in call order: the close handler "manager", raised for "Revive"
// with true, adds "manager:Revive:1". The handlers keep a pointer to this Log, so it must be alive
// whenever a channel holding them is raised.
struct Log {
  std::vector<std::string> lines;
  Close CloseHandler(const std::string& who) {
    return Close([this, who](const std::string& p, bool ok) { lines.push_back(who + ":" + p + (ok ? ":1" : ":0")); });
  }
  Named NamedHandler(const std::string& who) {
    return Named([this, who](const std::string& p) { lines.push_back(who + ":" + p); });
  }
};

using Lines = std::vector<std::string>;

// The global list is copied when ResetCallbacks runs. "late" subscribes after the first reset, so
// the first request doesn't reach it and the second does.
TEST(AdChannels, GlobalListenersRunBeforeTheCallerAndLateSubscribersWaitForTheNextRequest) {
  RewardVideoEvents global;
  Log log;
  global.CloseEvent += log.CloseHandler("manager");
  global.CloseEvent += log.CloseHandler("analytics");

  auto first = NextRequestChannel<RewardVideoEvents>(nullptr);
  first->ResetCallbacks(global, {}, {}, log.CloseHandler("caller"), {}, "Revive");
  global.CloseEvent += log.CloseHandler("late");
  first->OnClosed(true);
  EXPECT_EQ(log.lines, (Lines{"manager:Revive:1", "analytics:Revive:1", "caller:Revive:1"}));

  log.lines.clear();
  auto second = NextRequestChannel(first);
  // "None" keeps the placement of the channel passed to NextRequestChannel, so this request
  // reports "Revive". The first request's caller is not carried over with it.
  second->ResetCallbacks(global, {}, {}, {}, {}, "None");
  second->OnClosed(false);
  EXPECT_EQ(log.lines, (Lines{"manager:Revive:0", "analytics:Revive:0", "late:Revive:0"}))
      << "a request without callbacks still reaches every global listener";
}

TEST(AdChannels, ARequestChannelIsACopyOfTheGlobalListsNotAnAlias) {
  RewardVideoEvents global;
  Log log;
  const Close manager = log.CloseHandler("manager");
  global.CloseEvent += manager;

  RewardVideoEvents request;
  request.ResetCallbacks(global, {}, {}, log.CloseHandler("caller"), {}, "Shop");
  // From here the two lists differ: the request still holds "manager", while the global channel
  // holds nothing.
  global.CloseEvent -= manager;                       // taken off the global channel afterwards
  request.CloseEvent += log.CloseHandler("extra");    // added to the request only

  request.OnClosed(true);
  EXPECT_EQ(log.lines, (Lines{"manager:Shop:1", "caller:Shop:1", "extra:Shop:1"}));
  log.lines.clear();
  global.OnClosed(true);
  EXPECT_TRUE(log.lines.empty()) << "the request's handlers never reach the global channel";

  // Appending keeps what the channel had and adds the other's handlers after it.
  RewardVideoEvents appended;
  appended.CloseEvent += log.CloseHandler("own");
  RewardVideoEvents other;
  other.CloseEvent += log.CloseHandler("other");
  appended.InjectCallBacks(other, true);
  appended.OnClosed(false);
  // Neither channel was reset with a placement, so both handlers hear the default "None".
  EXPECT_EQ(log.lines, (Lines{"own:None:0", "other:None:0"}));
}

TEST(AdChannels, PlacementNoneKeepsThePreviousRequestsPlacement) {
  struct Case {
    std::vector<std::string> requests;
    std::string reported;
  };
  // The last case runs through Revive, Revive, Booster_Hint, Booster_Hint: a "None" repeats the
  // name before it, and a real name replaces it.
  const std::vector<Case> cases = {
      {{}, "None"},
      {{"None"}, "None"},
      {{"LevelCompleted_ClaimRV"}, "LevelCompleted_ClaimRV"},
      {{"LevelCompleted_ClaimRV", "None"}, "LevelCompleted_ClaimRV"},
      {{"LevelCompleted_ClaimRV", "None", "None"}, "LevelCompleted_ClaimRV"},
      {{"Revive", "Booster_Hint"}, "Booster_Hint"},
      {{"Revive", "None", "Booster_Hint", "None"}, "Booster_Hint"},
  };
  for (const Case& c : cases) {
    RewardVideoEvents global;
    std::shared_ptr<RewardVideoEvents> channel = std::make_shared<RewardVideoEvents>();
    for (const std::string& placement : c.requests) {
      // Each request must be chained to the one before, because "None" takes its placement from
      // that channel.
      channel = NextRequestChannel(channel);
      channel->ResetCallbacks(global, {}, {}, {}, {}, placement);
    }
    Log log;
    // Subscribed after the last reset, straight on the final channel, so one raise gives one line
    // with the placement that was left.
    channel->SuccessEvent += log.NamedHandler("success");
    channel->OnSuccess();
    EXPECT_EQ(log.lines, Lines{"success:" + c.reported}) << ::testing::PrintToString(c.requests);
  }
}

// Shown, open and close callbacks share one type, so swapped arguments would still compile. Each
// handler writes its own name to make a swap visible.
TEST(AdChannels, ResetAddsEachCallbackToItsOwnEvent) {
  InterstitialEvents global;
  std::vector<std::string> seen;
  const auto named = [&](const std::string& n) {
    return InterstitialEvents::InterstitialShown([&seen, n](const std::string&) { seen.push_back(n); });
  };
  InterstitialEvents::InterstitialShownFail fail(
      [&](const std::string&, const IAdNetworkError& e) { seen.push_back("fail " + e.ToString()); });
  InterstitialEvents channel;
  // Parameter order: shown, placement, open, close, shown-fail.
  channel.ResetCallbacks(global, named("shown"), named("open"), named("close"), fail, "Level");
  // The events are raised in another order than the parameters, so the result can't match merely
  // because the handlers were stored in sequence.
  channel.OnOpened();
  channel.OnClosed();
  channel.OnShownSuccess();
  channel.OnShownFailed(IAdNetworkError(3, "No fill."));
  EXPECT_EQ(seen, (Lines{"open", "close", "shown", "fail 3 : No fill."}));

  BannerEvents banner;
  std::vector<std::string> bannerSeen;
  const auto b = [&](const std::string& n) {
    return BannerEvents::BannerShown([&bannerSeen, n](const std::string& p) { bannerSeen.push_back(n + ":" + p); });
  };
  // The global channel here is an empty temporary that ends with this statement; what is heard
  // below comes from the banner's own callbacks.
  banner.ResetCallbacks(BannerEvents{}, b("shown"), b("hidden"), {}, b("destroyed"), "Home");
  banner.OnDestroyed();
  banner.OnHidden();
  banner.OnShown();
  EXPECT_EQ(bannerSeen, (Lines{"destroyed:Home", "hidden:Home", "shown:Home"}));
}

TEST(AdChannels, HandlerListRules) {
  Log log;
  RewardVideoEvents channel;
  channel.OnSuccess();  // nothing subscribed: nothing happens
  channel.SuccessEvent += Named();  // a null handler adds nothing
  EXPECT_EQ(channel.SuccessEvent.Count(), 0u);

  const Named a = log.NamedHandler("a");
  const Named b = log.NamedHandler("b");
  channel.SuccessEvent += a;
  channel.SuccessEvent += b;
  channel.SuccessEvent += a;
  // The list is a, b, a before this. Removing the last a leaves a, b; removing the first would
  // leave b, a, so the order checked below tells them apart.
  channel.SuccessEvent -= a;  // the last a goes
  channel.OnSuccess();
  EXPECT_EQ(log.lines, (Lines{"a:None", "b:None"}));

  // A handler that throws is reported; the others still run.
  log.lines.clear();
  Engine::Logger quiet;  // no runtime runs here: the report goes to the test's own logger
  quiet.SetSink([](Engine::LogType, std::string_view) {});
  // Declared after quiet, so the scope ends before the logger it points to is destroyed.
  Engine::Logger::Scope scope(quiet);
  RewardVideoEvents throwing;
  // The throwing handler comes first, so a line from b proves that the raise went on past the
  // exception.
  throwing.SuccessEvent += Named([](const std::string&) { throw std::runtime_error("listener bug"); });
  throwing.SuccessEvent += b;
  throwing.OnSuccess();
  EXPECT_EQ(log.lines, Lines{"b:None"});
}

// Handlers may change the list while it is being raised. The raise still calls "second", although
// it was just removed, and leaves out "added"; afterwards the list holds "first" and "added",
// hence the count of 2.
TEST(AdChannels, ARaiseKeepsTheListItStartedWith) {
  Log log;
  RewardVideoEvents channel;
  const Named second = log.NamedHandler("second");
  Named first([&](const std::string& p) {
    log.lines.push_back("first:" + p);
    channel.SuccessEvent -= second;                      // removed during the raise
    channel.SuccessEvent += log.NamedHandler("added");  // added during the raise
  });
  channel.SuccessEvent += first;
  channel.SuccessEvent += second;
  channel.OnSuccess();
  EXPECT_EQ(log.lines, (Lines{"first:None", "second:None"}));
  EXPECT_FALSE(channel.SuccessEvent.Contains(second));
  EXPECT_EQ(channel.SuccessEvent.Count(), 2u);
}

// Space around the number is dropped and one sign is allowed, but the rest must be all digits and
// fit an int. "12abc" therefore gives 0, not 12, and one past the largest int gives 0 instead of
// wrapping or clamping.
TEST(AdNetworkError, CodeTextParsesAsADecimalIntOrGivesZero) {
  struct Case {
    const char* text;
    int code;
  };
  // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {"3", 3},           {" 42 ", 42},       {"\t-7\n", -7},     {"+5", 5},
      {"", 0},            {"   ", 0},         {"abc", 0},         {"12abc", 0},
      {"4 2", 0},         {"+-5", 0},         {"--5", 0},         {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},       {"2147483648", 0},  {"99999999999", 0},
      {"0x10", 0},        {"1.5", 0},
  };
  for (const Case& c : cases) {
    const IAdNetworkError e(c.text, "Network error.");
    EXPECT_EQ(e.getCode(), c.code) << "\"" << c.text << "\"";
    EXPECT_EQ(e.getErrorCode(), c.code);
  }
  // Code text that can't be parsed affects the code alone; the description is kept.
  EXPECT_EQ(IAdNetworkError("not a number", "Timeout").ToString(), "0 : Timeout");
  EXPECT_EQ(IAdNetworkError(100, "ca-app-banner").ToString(), "100 : ca-app-banner");
  EXPECT_EQ(IAdNetworkError(2, "").ToString(), "2 : ");
  EXPECT_EQ(IAdNetworkError(" 9 ", "x").getDescription(), "x");
}

}  // namespace
