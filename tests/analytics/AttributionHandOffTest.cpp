// The attribution service's start and its conversion-data callbacks: they
// arrive on the service's worker and reach the analytics manager on the main
// thread; neither the key nor the conversion data is written in clear.
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsTestKit.h"
#include "engine/core/Registry.h"
#include "src/foundation/Managers.h"

namespace {

using namespace AnalyticsTest;
using Engine::Services::ConversionCallback;

// Records where and with what each conversion callback arrived.
class RecordingAnalytics : public BrevikSDKSlim::AnalyticsManager {
 public:
  // The thread is noted as a flag at the moment of arrival, because it cannot be told afterwards
  // from the stored text.
  struct Arrival {
    std::string label;
    std::string text;
    bool onMainThread;
  };
  // The list is static, so it can still be read after the manager has been destroyed, and it also
  // survives from one test to the next; SetUp has to empty it.
  static std::vector<Arrival>& Arrivals() {
    static std::vector<Arrival> arrivals;
    return arrivals;
  }
  // The manager's own handling runs first and the arrival is noted only after it returns, so a
  // noted arrival also shows that the real handler ran. The other three overrides keep the same
  // order.
  void onConversionDataSuccess(const std::string& data) override {
    AnalyticsManager::onConversionDataSuccess(data);
    Note("success", data);
  }
  void onConversionDataFail(const std::string& error) override {
    AnalyticsManager::onConversionDataFail(error);
    Note("fail", error);
  }
  void onAppOpenAttribution(const std::string& data) override {
    AnalyticsManager::onAppOpenAttribution(data);
    Note("open", data);
  }
  void onAppOpenAttributionFailure(const std::string& error) override {
    AnalyticsManager::onAppOpenAttributionFailure(error);
    Note("open failure", error);
  }

 private:
  static void Note(std::string label, const std::string& text) {
    Arrivals().push_back({std::move(label), text, Engine::Runtime::Current().onMainThread()});
  }
};

class AttributionHandOff : public AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // The component type exists only in this test, so it is registered here, before BuildRecording
    // adds it to an object.
    Engine::Registry::Get().Component<RecordingAnalytics>("Test.RecordingAnalytics");
    RecordingAnalytics::Arrivals().clear();
  }
  Engine::Services::Attribution& Service() { return runtime().Service<Engine::Services::Attribution>(); }
  // The order matters: the kit's manager is destroyed at once, the recording one is created, and
  // the hub's pointer, which still referred to the old manager, is set to the new one. Only then
  // does Step run the start, so the service is started by the recording manager. Settings and the
  // conversion script must be in place before this call.
  void BuildRecording() {
    // The fixture's hub with the recording manager in place of the kit's,
    // swapped before any start step ran.
    Build("", false);
    runtime().DestroyImmediate(Analytics().gameObject());
    Engine::GameObject* object = Engine::GameObject::Create("RecordingAnalytics");
    object->AddComponent<RecordingAnalytics>();
    BrevikSDKSlim::Managers::Instance().Analytics = object->GetComponent<RecordingAnalytics>();
    Step();
  }
};

// The delays are 0.5 and 1.0 seconds. After 0.3 nothing may have arrived; after 1.3 both must
// have, in the order of their delays.
TEST_F(AttributionHandOff, ConversionCallbacksArriveOnTheMainThreadAfterTheirDelay) {
  Settings().General.AppsFlyerId = "a-secret-key";
  Engine::Services::AttributionSettings script;
  script.conversions = {{ConversionCallback::ConversionDataSuccess, R"({"af_status":"Non-organic","campaign":"c1"})", 0.5},
                        {ConversionCallback::AppOpenAttributionFailure, "no deep link", 1.0}};
  // The script is handed over before the hub is built, because the start is what sets the delays
  // running.
  Service().setSettings(script);
  BuildRecording();
  EXPECT_TRUE(Service().started());
  StepFor(0.3);
  EXPECT_TRUE(RecordingAnalytics::Arrivals().empty()) << "not before its delay, never inside the start";
  StepFor(1.0);
  const auto& arrivals = RecordingAnalytics::Arrivals();
  // Stops the test here if the number is wrong, as the lines below index both entries.
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].label, "success");
  EXPECT_EQ(arrivals[0].text, R"({"af_status":"Non-organic","campaign":"c1"})");
  EXPECT_TRUE(arrivals[0].onMainThread);
  EXPECT_EQ(arrivals[1].label, "open failure");
  EXPECT_TRUE(arrivals[1].onMainThread);
}

// The journal is written to a file for this test and the text of that file is searched, so the
// check covers what reaches the disk and not only what is kept in memory.
TEST_F(AttributionHandOff, NeitherTheKeyNorTheConversionDataIsWrittenInClear) {
  Settings().General.AppsFlyerId = "a-secret-key";
  Journal().SetFolder(dataDir());
  Engine::Services::AttributionSettings script;
  // A campaign name no generated id or stamp can contain by chance.
  script.conversions = {{ConversionCallback::ConversionDataSuccess, R"({"af_status":"Non-organic","campaign":"winter_sale"})", 0.1}};
  Service().setSettings(script);
  Build();
  Service().SetIsDebug(true);  // even the service's own logger gets no data
  StepFor(0.5);
  // The folder is taken away before the file is read, so no further calls are directed to it.
  Journal().SetFolder({});
  std::ifstream in(dataDir() / "services.jsonl");
  std::stringstream written;
  written << in.rdbuf();
  // The journal says only that a key was set. This check and the next also prove that the file was
  // written and the callback came; without them, the searches for absent text would pass on an
  // empty file.
  EXPECT_NE(written.str().find("\"devKeySet\":true"), std::string::npos);
  EXPECT_NE(written.str().find("didReceiveConversionData"), std::string::npos) << "what arrived is logged";
  EXPECT_EQ(written.str().find("a-secret-key"), std::string::npos);
  EXPECT_EQ(written.str().find("Non-organic"), std::string::npos);
  EXPECT_EQ(written.str().find("winter_sale"), std::string::npos);
}

// The ad switch is on, so the manager does hand its events over; it is the service that refuses
// them for want of a key.
TEST_F(AttributionHandOff, WithoutAKeyTheServiceDoesNotStartAndRejectsEveryEvent) {
  Build(R"("SendAdsEventsAppsFlyer": true)");
  EXPECT_FALSE(Service().started());
  ClearJournal();
  BrevikSDKSlim::AdsManagerBase::BannerEventsGlobal.ShownEvent.Raise("Home");
  EXPECT_TRUE(AttributionEvents().empty());
  // A shown banner gives two attribution events, ad_banner and ad_show, and both are refused. The
  // journal was cleared after Build, so refusals during the start are not in this number.
  EXPECT_EQ(Rejected("attribution"), 2);
  StepFor(2);
  EXPECT_TRUE(RecordingAnalytics::Arrivals().empty());
}

// The manager is destroyed after the service was started through it, and the two seconds leave
// time for a late callback to show itself.
TEST_F(AttributionHandOff, ADestroyedManagerGetsNoConversionCallback) {
  Settings().General.AppsFlyerId = "a-secret-key";
  BuildRecording();
  runtime().Destroy(Analytics().gameObject());
  StepFor(2);
  EXPECT_TRUE(RecordingAnalytics::Arrivals().empty());
}

// The callback writes to the two locals from another thread, so they must stay alive until it has
// run; the test steps the runtime before it reads them again.
TEST_F(AttributionHandOff, AttributedStoreLinksArriveOnTheWorkerWithTheirCampaign) {
  Settings().General.AppsFlyerId = "a-secret-key";
  Build();
  std::string link;
  std::thread::id from;
  Service().GenerateAttributedStoreLink("com.marvane.other", "more games", {{"af_sub1", "card"}},
                                        [&](const std::string& l) {
                                          link = l;
                                          from = std::this_thread::get_id();
                                        });
  // The callback is not run inside the call itself, so the link is still empty here.
  EXPECT_TRUE(link.empty());
  StepFor(0.5);
  // The space in the campaign name is written as %20, and the extra parameter comes last, after
  // the fixed ones.
  EXPECT_EQ(link, "market://details?id=com.marvane.other&pid=af_cross_promotion&c=more%20games&af_siteid=com.marvane.snug&af_sub1=card");
  EXPECT_NE(from, std::this_thread::get_id());
  // The same campaign is accepted with an app id and refused with an empty one.
  EXPECT_TRUE(Service().RecordCrossPromoteImpression("com.marvane.other", "more games", {}));
  EXPECT_FALSE(Service().RecordCrossPromoteImpression("", "more games", {}));
}

}  // namespace
