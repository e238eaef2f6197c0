#pragma once
// A running engine for foundation tests: its own temporary data folder (for the
// preferences store), removed afterwards, and helpers to build object trees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace FoundationTest {

// Components to search for; Derived lets type exclusion see a derived type.
class Marker : public Engine::Component {};
class DerivedMarker : public Marker {};
class OtherMarker : public Engine::Component {};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    m_Folder = std::filesystem::temp_directory_path() /
               ("snug-foundation-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_Folder);
    std::filesystem::create_directories(m_Folder / "data");
    m_Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeSettings{m_Folder / "content", m_Folder / "data"});
  }
  void TearDown() override {
    m_Runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
  }

  static Engine::GameObject* Make(const std::string& name, Engine::GameObject* parent = nullptr) {
    return Engine::GameObject::Create(name, parent != nullptr ? parent->transform() : nullptr);
  }
  static Engine::Transform* T(Engine::GameObject* object) { return object->transform(); }

  Engine::Runtime& runtime() { return *m_Runtime; }
  const std::filesystem::path& folder() const { return m_Folder; }

 private:
  std::filesystem::path m_Folder;
  std::unique_ptr<Engine::Runtime> m_Runtime;
};

}  // namespace FoundationTest
