// The engine and transform extensions: vector text in the shortest form that
// reads back the same, object paths, text as UTF-8 behind its byte-order mark,
// safe resource paths, and single-coordinate position edits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "src/foundation/EngineExtensions.h"
#include "src/foundation/GameConfig.h"
#include "src/foundation/TransformExtensions.h"

namespace {

using namespace BrevikSDKSlim;
using Engine::Vector3;

class EngineExtensionsTest : public RuntimeFixture {};

float ReadBack(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST_F(EngineExtensionsTest, VectorTextIsTheShortestThatReadsBackTheSame) {
  struct Row {
    Vector3 v;
    const char* text;
  };
  for (const Row& row : {Row{{1, 2, 3}, "1, 2, 3"}, Row{{1.5f, -0.1f, 0}, "1.5, -0.1, 0"},
                         Row{{0.3f, 1e-7f, 123456.79f}, "0.3, 1e-07, 123456.79"},
                         Row{{std::numeric_limits<float>::max(), -0.0f, 16777216.0f}, "3.4028235e+38, -0, 16777216"}})
    EXPECT_EQ(EngineExtensions::ToV3String(row.v), row.text);

  for (const float x : {0.1f, 1.0f / 3.0f, 2.7182817f, 1e-38f, 987654.3f}) {
    const std::string text = EngineExtensions::ToV3String({x, x, x});
    const std::string first = text.substr(0, text.find(','));
    EXPECT_EQ(ReadBack(first), x) << text;
  }
}

TEST_F(EngineExtensionsTest, ParentHierarchyNamesTheRootFirst) {
  Engine::GameObject* hub = Engine::GameObject::Create("Hub");
  Engine::GameObject* ads = Engine::GameObject::Create("Ads", hub->transform());
  Engine::GameObject* leaf = Engine::GameObject::Create("Leaf", ads->transform());
  EXPECT_EQ(EngineExtensions::ToStringParentHierarchy(hub), "Hub");
  EXPECT_EQ(EngineExtensions::ToStringParentHierarchy(ads), "Hub > Ads");
  EXPECT_EQ(EngineExtensions::ToStringParentHierarchy(leaf), "Hub > Ads > Leaf");
  EXPECT_EQ(EngineExtensions::ToStringParentHierarchy(nullptr), "");
}

TEST_F(EngineExtensionsTest, TextIsStoredAsUtf8BehindItsByteOrderMark) {
  EXPECT_EQ(EngineExtensions::EngineStringToBytes(std::string("abc")),
            (Bytes{0xEF, 0xBB, 0xBF, 0x61, 0x62, 0x63}));
  EXPECT_TRUE(EngineExtensions::EngineStringToBytes(std::string()).empty());
  EXPECT_TRUE(EngineExtensions::EngineStringToBytes(static_cast<const std::string*>(nullptr)).empty());

  const Bytes abc{0xEF, 0xBB, 0xBF, 0x61, 0x62, 0x63};
  EXPECT_EQ(EngineExtensions::EngineBytesToString(ByteView(abc)), "abc");
  EXPECT_EQ(EngineExtensions::EngineBytesToString(ByteView(Bytes{0x61, 0x62})), "ab") << "no mark, nothing dropped";
  EXPECT_EQ(EngineExtensions::EngineBytesToString(ByteView(Bytes{0xEF, 0xBB})), "\xEF\xBB") << "a cut mark is text";
  EXPECT_EQ(EngineExtensions::EngineBytesToString(ByteView()), "");
  EXPECT_EQ(EngineExtensions::EngineBytesToString(static_cast<const Bytes*>(nullptr)), "");

  const std::vector<std::string> texts = {"x", "Snug \xE2\x80\x94 caf\xC3\xA9", "\xEF\xBB\xBFmarked", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    const Bytes bytes = EngineExtensions::EngineStringToBytes(text);
    EXPECT_EQ(EngineExtensions::EngineBytesToString(ByteView(bytes)), text);
  }
}

TEST_F(EngineExtensionsTest, SmallVectorAndColourHelpers) {
  EXPECT_EQ(EngineExtensions::RotateAroundY({1, 2, 3}, {7, 8, 9}), Vector3(1, 8, 3));
  EXPECT_EQ(EngineExtensions::ZeroY({4, 5, 6}), Vector3(4, 0, 6));
  EXPECT_EQ(EngineExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (Engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
  const std::vector<int> in{1, 2, 3};
  EXPECT_EQ((EngineExtensions::EngineConvertAll<int, std::string>(in, [](const int& i) { return std::to_string(i * 2); })),
            (std::vector<std::string>{"2", "4", "6"}));
}

TEST_F(EngineExtensionsTest, ResourcesLoadOnlyFromInsideTheAssetsFolder) {
  EXPECT_NE(EngineExtensions::LoadFromResources<GameConfig>("GameConfig"), nullptr);
  for (const char* path : {"Nowhere", "GameSettings", "../assets/GameConfig", "/etc/passwd", "", "a/../../x"})
    EXPECT_EQ(EngineExtensions::LoadFromResources<GameConfig>(path, true), nullptr) << path;
}

TEST_F(EngineExtensionsTest, OneCoordinateOfAPositionChanges) {
  Engine::GameObject* parent = Engine::GameObject::Create("Parent");
  parent->transform()->setPosition({10, 20, 30});
  Engine::Transform* t = Engine::GameObject::Create("Child", parent->transform())->transform();
  t->setLocalPosition({1, 2, 3});

  TransformExtensions::SetPositionX(t, 5);
  EXPECT_EQ(t->position(), Vector3(5, 22, 33));
  TransformExtensions::SetPositionY(t, 6);
  TransformExtensions::SetPositionZ(t, 7);
  EXPECT_EQ(t->position(), Vector3(5, 6, 7));
  EXPECT_EQ(TransformExtensions::GetPositionX(t), 5);
  EXPECT_EQ(TransformExtensions::GetPositionY(t), 6);
  EXPECT_EQ(TransformExtensions::GetPositionZ(t), 7);

  TransformExtensions::SetPositionLocalX(t, 0);
  TransformExtensions::SetPositionLocalY(t, 0);
  TransformExtensions::SetPositionLocalZ(t, 1);
  EXPECT_EQ(t->localPosition(), Vector3(0, 0, 1));
  EXPECT_EQ(t->position(), Vector3(10, 20, 31));

  EXPECT_EQ(TransformExtensions::SetPositionY(Vector3(1, 2, 3), 9), Vector3(1, 9, 3));
}

}  // namespace
