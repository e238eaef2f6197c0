// The HTTP client against a real loopback server and against file:// addresses:
// every outcome has its own error text, requests complete on the main thread
// in the frame's posted step, images decode, and a file download never
// replaces its target with a short or failed body.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "LoopbackServer.h"
#include "RuntimeFixture.h"
#include "engine/http/HttpClient.h"

namespace {

using Engine::HttpResult;
using Fault = LoopbackServer::Fault;

const std::filesystem::path k_ServerRoot = std::filesystem::path(SNUG_CONTENT_DIR) / "crosspromo";

// Binary mode keeps line endings as they are, so the bytes can be compared with a downloaded body.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class HttpClientTest : public RuntimeFixture {
 protected:
  // The base SetUp runs first, because client() looks up the current client and the settings are
  // stored on it. Tests that need other limits copy these settings and pass the copy with one
  // request.
  void SetUp() override {
    RuntimeFixture::SetUp();
    Engine::HttpSettings settings;
    settings.connectTimeoutSeconds = 2;
    settings.totalTimeoutSeconds = 1;  // bounds the hanging request
    client().setSettings(settings);
  }
  // Looked up on each call rather than kept, since Restart() replaces the client along with the
  // runtime.
  Engine::HttpClient& client() { return Engine::HttpClient::Current(); }

  // Waits for the worker, then one frame completes the request.
  void Await(const Engine::HttpRequestPtr& request) {
    // Both halves are needed: WaitForIdle lets the worker finish, and Step hands the result over.
    // The loop is bounded so that a request that never completes fails the test instead of
    // blocking it, and a request already completed by an earlier Await costs no frame.
    for (int i = 0; i < 3 && !request->isDone(); ++i) {
      client().WaitForIdle();
      Step();
    }
    // A fatal assertion returns from this helper only, and the calling test carries on.
    ASSERT_TRUE(request->isDone()) << request->url();
  }

  // The names of the files in the data folder.
  std::vector<std::string> DataFiles() const {
    // Directory order is unspecified, so the names are sorted before they are compared. Subfolders
    // would be listed too, but not what is in them.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // GoogleTest builds a new fixture for each test, so a fault set in one test does not reach the
  // next.
  LoopbackServer m_Server{k_ServerRoot};
};

// One row of the outcome table. A null error marks the successful case, whose text must be empty
// and whose body is compared; a non-empty error must match exactly.
struct TextCase {
  const char* label;
  Fault fault;
  HttpResult result;
  // The status code received, or 0 when no response came. A body cut short still has 200, because
  // the status arrived before the transfer failed, so the code alone does not tell success.
  long code;
  const char* error;  // "" when any non-empty text will do
};

TEST_F(HttpClientTest, EachOutcomeOfATextRequestHasItsOwnResultAndErrorText) {
  const TextCase cases[] = {
      {"whole body", Fault::None, HttpResult::Success, 200, nullptr},
      {"404", Fault::NotFound, HttpResult::ProtocolError, 404, "HTTP/1.1 404 Not Found"},
      {"500", Fault::ServerError, HttpResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error"},
      {"body cut short", Fault::ShortBody, HttpResult::ConnectionError, 200, ""},
      {"hangs past the time-out", Fault::Hang, HttpResult::Timeout, 0, Engine::HttpClient::k_TimeoutError},
  };
  const std::string path = "AppsData/AppsList.txt";
  std::vector<std::string> errors;
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    m_Server.SetFault(path, c.fault);
    const auto request = client().GetText(m_Server.BaseUrl() + path);
    Await(request);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.code);
    // The null check has to come before *c.error is read below.
    if (c.error == nullptr) {
      EXPECT_EQ(request->error(), "");
      EXPECT_EQ(request->text(), ReadFile(k_ServerRoot / path));
      continue;
    }
    EXPECT_NE(request->error(), "");
    if (*c.error != '\0') {
      EXPECT_EQ(request->error(), c.error);
    }
    // The successful case has already left through continue, so its empty text is not among those
    // compared at the end.
    errors.push_back(request->error());
  }

  // A port nobody listens on: a network error, with a text of its own.
  std::string refusedUrl;
  {
    // This second server lives just long enough to give out an address. It is destroyed at the end
    // of the block, and the URL outlives it.
    LoopbackServer gone(k_ServerRoot);
    refusedUrl = gone.BaseUrl() + path;
  }
  const auto refused = client().GetText(refusedUrl);
  Await(refused);
  EXPECT_EQ(refused->result(), HttpResult::ConnectionError);
  EXPECT_EQ(refused->responseCode(), 0);
  errors.push_back(refused->error());
  // adjacent_find compares neighbours only, so sorting first brings equal texts together. Five
  // texts are checked: four from the table and the refused connection.
  std::sort(errors.begin(), errors.end());
  EXPECT_EQ(std::adjacent_find(errors.begin(), errors.end()), errors.end()) << "two outcomes share an error text";
}

TEST_F(HttpClientTest, ARequestCompletesOnTheMainThreadInTheFramesPostedStep) {
  std::thread::id calledOn;
  int calls = 0;
  const auto request = client().GetText(m_Server.BaseUrl() + "AppsData/AppsList.txt", [&](const Engine::HttpRequest& r) {
    calledOn = std::this_thread::get_id();
    ++calls;
    EXPECT_TRUE(r.isDone());  // the fields are set before the callback runs
  });
  // Waiting without a Step separates the two stages: the transfer is over, but nothing has been
  // delivered.
  client().WaitForIdle();
  EXPECT_FALSE(request->isDone());  // finished by the worker, not yet handed over
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, runtime().mainThread());
  // Another frame shows that the callback is not run a second time.
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, AnImageDecodesToATextureAndOtherBytesGiveNone) {
  const auto icon = client().GetTexture(m_Server.BaseUrl() + "IconS/Shelf_Sort.jpg");
  Await(icon);
  ASSERT_EQ(icon->result(), HttpResult::Success);
  ASSERT_NE(icon->texture(), nullptr);
  EXPECT_EQ(icon->texture()->width, 64);
  EXPECT_EQ(icon->texture()->height, 64);
  // Four bytes a pixel: 64 * 64 * 4 = 16384.
  ASSERT_EQ(icon->texture()->pixels.size(), 64u * 64u * 4u);
  // The sample icon is one colour, 0x3A7BD5 (JPEG leaves it a little off).
  const std::uint32_t centre = icon->texture()->PixelAt(32, 32);
  // PixelAt packs red into the top byte, then green, then blue, with the lowest byte not checked
  // here. Red is expected at 0x3A = 58, so 52 to 64 passes.
  EXPECT_NEAR(static_cast<int>(centre >> 24), 0x3A, 6);
  EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), 0x7B, 6);
  EXPECT_NEAR(static_cast<int>((centre >> 8) & 0xFF), 0xD5, 6);

  m_Server.SetFault("IconS/Tidy_Tiles.jpg", Fault::NotImage);
  const auto notImage = client().GetTexture(m_Server.BaseUrl() + "IconS/Tidy_Tiles.jpg");
  Await(notImage);
  // The result describes the transfer, not the decoding. A body that is no image still counts as
  // Success, so callers have to check the texture for null.
  EXPECT_EQ(notImage->result(), HttpResult::Success);
  EXPECT_EQ(notImage->texture(), nullptr);
}

// The first download must succeed, as it puts the file in place that the failed ones must leave
// alone.
TEST_F(HttpClientTest, AFileDownloadReplacesItsTargetOnlyWithAWholeBody) {
  const std::filesystem::path target = dataDir() / "clip.mp4";
  const std::string path = "VideoInterstitial/Shelf_Sort.mp4";
  const auto whole = client().GetFile(m_Server.BaseUrl() + path, target);
  Await(whole);
  ASSERT_EQ(whole->result(), HttpResult::Success);
  EXPECT_EQ(ReadFile(target), ReadFile(k_ServerRoot / path));

  // The faults cover a body that stops early, an error status and no answer at all. They change
  // what the server sends, not the file on disk, so that file stays the right one to compare with.
  for (Fault fault : {Fault::ShortBody, Fault::NotFound, Fault::Hang}) {
    m_Server.SetFault(path, fault);
    const auto failed = client().GetFile(m_Server.BaseUrl() + path, target);
    Await(failed);
    EXPECT_NE(failed->result(), HttpResult::Success);
    EXPECT_EQ(ReadFile(target), ReadFile(k_ServerRoot / path)) << "the old file stays";
  }
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"clip.mp4"}) << "no temporary file is left behind";

  // A target in a folder that does not exist: a file error, reported as such.
  const auto nowhere = client().GetFile(m_Server.BaseUrl() + "IconS/Shelf_Sort.jpg", dataDir() / "no" / "x.jpg");
  Await(nowhere);
  EXPECT_EQ(nowhere->result(), HttpResult::FileError);
  // The URL ends in Shelf_Sort.jpg, which does not contain "x.jpg", so a match has to come from
  // the target path.
  EXPECT_NE(nowhere->error().find("x.jpg"), std::string::npos);
}

TEST_F(HttpClientTest, FileAddressesWorkTheSameWay) {
  const std::string base = "file://" + k_ServerRoot.string() + "/";
  // All three are started before the first is awaited, so several requests are outstanding at
  // once.
  const auto text = client().GetText(base + "AppsData/AppsList.txt");
  const auto image = client().GetTexture(base + "IconM/Garden_Pop.jpg");
  const auto missing = client().GetText(base + "AppsData/NoSuchList.txt");
  Await(text);
  Await(image);
  Await(missing);
  EXPECT_EQ(text->result(), HttpResult::Success);
  EXPECT_EQ(text->text(), ReadFile(k_ServerRoot / "AppsData/AppsList.txt"));
  ASSERT_NE(image->texture(), nullptr);
  EXPECT_EQ(image->texture()->width, 128);
  // A missing local file counts as a ConnectionError, not as the ProtocolError a 404 gives.
  EXPECT_EQ(missing->result(), HttpResult::ConnectionError);
  EXPECT_NE(missing->error(), "");
}

// file:// addresses are read without the network library, taken as it takes
// them: the forms of the address, escapes, and what is not a readable file.
TEST_F(HttpClientTest, FileAddressesAreReadInEachFormAndRefuseWhatIsNoFile) {
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // request reads it. The space in the name forces the addresses to use %20.
  std::ofstream(dataDir() / "a b.txt") << "spaced";
  const std::string dir = dataDir().string();
  struct Case {
    std::string url;
    HttpResult result;
    std::string body;
  };
  // Accepted are an empty host, localhost in any case, no host part at all, and a query or
  // fragment, which is ignored. Refused are another host, an escape cut short (%2), an escaped
  // zero byte, a folder and a missing file.
  const Case cases[] = {
      {"file://" + dir + "/a%20b.txt", HttpResult::Success, "spaced"},
      {"file://localhost" + dir + "/a%20b.txt", HttpResult::Success, "spaced"},
      {"FILE://LocalHost" + dir + "/a%20b.txt?version=2#top", HttpResult::Success, "spaced"},
      {"file:" + dir + "/a%20b.txt", HttpResult::Success, "spaced"},
      {"file://elsewhere" + dir + "/a%20b.txt", HttpResult::ConnectionError, ""},
      {"file://" + dir + "/a%2", HttpResult::ConnectionError, ""},
      {"file://" + dir + "/a%00b.txt", HttpResult::ConnectionError, ""},
      {"file://" + dir, HttpResult::ConnectionError, ""},  // a folder is no body
      {"file://" + dir + "/missing.txt", HttpResult::ConnectionError, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto request = client().GetText(c.url);
    Await(request);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->text(), c.body);
    // No HTTP status exists for a file, so the code is 0 even on success.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->error().empty(), c.result == HttpResult::Success) << request->error();
  }
  // The limit sits in a copy and applies just to the request given it. "spaced" has 6 bytes, one
  // over the limit of 5, while the copy made under the client's own settings goes through.
  Engine::HttpSettings small = client().settings();
  small.maxBodyBytes = 5;
  const auto large = client().GetText("file://" + dir + "/a%20b.txt", {}, small);
  const auto copy = client().GetFile("file://" + dir + "/a%20b.txt", dataDir() / "copy.txt");
  Await(large);
  Await(copy);
  EXPECT_EQ(large->result(), HttpResult::ConnectionError);
  EXPECT_NE(large->error().find("larger than 5 bytes"), std::string::npos) << large->error();
  EXPECT_EQ(copy->result(), HttpResult::Success);
  EXPECT_EQ(ReadFile(dataDir() / "copy.txt"), "spaced");
}

TEST_F(HttpClientTest, ABodyOverTheSizeLimitIsRefused) {
  Engine::HttpSettings small = client().settings();
  // The list on disk must stay longer than 100 bytes for this test to mean anything.
  small.maxBodyBytes = 100;
  const auto request = client().GetText(m_Server.BaseUrl() + "AppsData/AppsList.txt", {}, small);
  Await(request);
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_NE(request->error().find("larger than 100 bytes"), std::string::npos) << request->error();
}

TEST_F(HttpClientTest, AClientGoingAwayMidRequestStopsPromptlyAndCompletesNothing) {
  m_Server.SetFault("AppsData/AppsList.txt", Fault::Hang);
  Engine::HttpSettings patient = client().settings();
  // Under the fixture's one-second limit the request could time out by itself, and the test would
  // no longer show what the client's end does to it.
  patient.totalTimeoutSeconds = 60;
  int calls = 0;
  const auto request =
      client().GetText(m_Server.BaseUrl() + "AppsData/AppsList.txt", [&](const Engine::HttpRequest&) { ++calls; }, patient);
  // Waits until the server has seen the request, so that Restart() meets it in flight and not
  // still queued. The deadline turns a request that never arrives into a failure at the assertion
  // below.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (m_Server.Requests().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_FALSE(m_Server.Requests().empty());
  Restart();  // the runtime, and its client, go while the request hangs
  // A frame of the new runtime would run a completion left over from the old one.
  Step();
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(calls, 0);
}

}  // namespace
