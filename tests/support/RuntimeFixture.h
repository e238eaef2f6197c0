#pragma once
// A running engine on a fresh data folder and the shipped content, stepped by
// hand with a fixed frame time. Tests that need the game scene load it.
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "engine/core/Runtime.h"

class RuntimeFixture : public ::testing::Test {
 public:
  // The types every fixture's runtime can build from data: the kit's, unless a
  // suite chooses more before its tests run (the game's suites add the game's).
  static void SetTypeRegistration(void (*registerTypes)());

 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the runtime with a new one on the same data folder (a second run of the app).
  void Restart();
  // The shipped game scene (build index 1). Defined by the game's test support
  // only: a kit suite that reaches for it fails to link.
  void LoadGameScene();
  void Step(double seconds = 1.0 / 60.0) { m_Runtime->Step(seconds); }
  void StepFor(double seconds, double frame = 1.0 / 60.0);

  Engine::Runtime& runtime() { return *m_Runtime; }
  const std::filesystem::path& dataDir() const { return m_Data.path(); }

 private:
  TempDir m_Data{"snug-data"};
  std::unique_ptr<Engine::Runtime> m_Runtime;
};
