#pragma once
// A runtime with the cross-promotion client's settings pointing at a server:
// the loopback server serving the sample folder content/crosspromo (with
// faults on demand), or a file:// folder a test writes. The worker waits are
// on, so each request completes in the frame it was made in (or the next).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "RuntimeFixture.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/crosspromo/Trova_Settings.h"

class TrovaFixture : public RuntimeFixture {
 protected:
  static inline const std::filesystem::path k_SampleServer = std::filesystem::path(SNUG_CONTENT_DIR) / "crosspromo";

  void SetUp() override {
    RuntimeFixture::SetUp();
    m_Server = std::make_unique<LoopbackServer>(k_SampleServer);
    m_BaseUrl = m_Server->BaseUrl();
    Prepare();
  }
  void TearDown() override {
    m_Server.reset();
    RuntimeFixture::TearDown();
  }

  // A second run of the app on the same data folder.
  void NewRun() {
    Restart();
    Prepare();
  }

  // The settings the next client reads; the base address defaults to the server's.
  Trova::Trova_Settings_Data& settings() { return *m_Settings; }

  Trova::Trova_Settings& MakeClient() {
    Engine::GameObject* holder = Engine::GameObject::Create("Trova_Settings");
    return *holder->AddComponent<Trova::Trova_Settings>();
  }

  // Steps until the chain has ended (at most 40 frames); true when it completed.
  bool RunChain(Trova::Trova_Settings& client) {
    for (int i = 0; i < 40 && client.chainRunning(); ++i) Step();
    return client.isInitialized;
  }
  // A client whose chain has completed.
  Trova::Trova_Settings& ReadyClient() {
    Trova::Trova_Settings& client = MakeClient();
    EXPECT_TRUE(RunChain(client)) << client.error_;
    return client;
  }

  // Every server path asked for, in order.
  std::vector<std::string> Requests() const { return m_Server->Requests(); }
  LoopbackServer& server() { return *m_Server; }
  std::vector<std::string>& logs() { return m_Logs; }
  bool Logged(const std::string& text) const {
    for (const std::string& line : m_Logs)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  void Prepare() {
    runtime().setWaitForWorkers(true);
    runtime().logger().SetSink([this](Engine::LogType, std::string_view line) { m_Logs.emplace_back(line); });
    auto asset = std::make_unique<Trova::Trova_Settings_Data>();
    asset->setName(Trova::Trova_Settings_Data::k_ResourceName);
    asset->gameName = "Snug";
    asset->baseURL = m_BaseUrl;
    asset->connectTimeoutSeconds = 2;
    asset->requestTimeoutSeconds = 1;
    m_Settings = static_cast<Trova::Trova_Settings_Data*>(runtime().AddAsset(std::move(asset)));
  }

  std::unique_ptr<LoopbackServer> m_Server;
  std::string m_BaseUrl;
  Trova::Trova_Settings_Data* m_Settings = nullptr;
  std::vector<std::string> m_Logs;

 protected:
  void UseBaseUrl(const std::string& base) {
    m_BaseUrl = base;
    m_Settings->baseURL = base;
  }
};
