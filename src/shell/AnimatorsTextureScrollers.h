#pragma once
// Texture scrollers: two ways to slide a texture across an object.
//
//   UVPanner             at start swaps the object's mesh for a private copy
//                        and scales its texture coordinates by UVScale; each
//                        frame adds UVPanDirection x AnimationSpeed x frame
//                        time to every coordinate. Rewrites the whole mesh
//                        each frame: for small meshes.
//   UVPannerPerformance  moves only the material's texture offset: each frame
//                        writes the offset, then adds AnimationDir x
//                        AnimationSpeed x frame time to it (what is shown lags
//                        one frame behind).
// Neither wraps its values.
//
// The engine loads no meshes and its materials hold named floats only, so:
//   - MeshFilter here holds a mesh's texture coordinates and nothing else (a
//     mesh shared between filters until one of them takes a private copy);
//   - a texture's offset is kept as two float properties of the material,
//     "<texture>.offset.x" and "<texture>.offset.y" (TextureOffset below).
//
// Scene data:
//   {"type": "BrevikSDKSlim.MeshFilter", "uv": [[0, 0], [1, 0], ...]}
//   {"type": "BrevikSDKSlim.UVPanner", "AnimationSpeed": 0, "UVPanDirection": [0, 0],
//    "UVScale": [1, 1], "MeshFilter": "path (default: the object's own)"}
//   {"type": "BrevikSDKSlim.UVPannerPerformance", "Renderer": "path (default: the object's own)",
//    "TextureName": "_MainTex", "AnimationSpeed": 0, "AnimationDir": [0, 0]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace BrevikSDKSlim {

struct Mesh {
  std::vector<Engine::Vector2> uv;  // texture coordinates of the first channel
};

class MeshFilter : public Engine::Component {
 public:
  MeshFilter() = default;

  std::shared_ptr<Mesh> sharedMesh;

  template <class S>
  static void Describe(S& s) {
    s.template Property<std::vector<Engine::Vector2>>("uv", [](MeshFilter& f, std::vector<Engine::Vector2> uv) {
      f.sharedMesh = std::make_shared<Mesh>(Mesh{std::move(uv)});
    });
  }
};

// The offset of a material's texture, as two float properties.
struct TextureOffset {
  static Engine::Vector2 Get(const Engine::Material& material, std::string_view texture);
  static void Set(Engine::Material& material, std::string_view texture, Engine::Vector2 offset);
  static std::string XName(std::string_view texture) { return std::string(texture) + ".offset.x"; }
  static std::string YName(std::string_view texture) { return std::string(texture) + ".offset.y"; }
};

class UVPanner : public Engine::MonoBehaviour {
 public:
  float AnimationSpeed = 0;
  Engine::Vector2 UVPanDirection{0, 0};
  Engine::Vector2 UVScale{1, 1};
  Engine::Ref<BrevikSDKSlim::MeshFilter> MeshFilter;

  template <class S>
  static void Describe(S& s) {
    s.Field("AnimationSpeed", &UVPanner::AnimationSpeed);
    s.Field("UVPanDirection", &UVPanner::UVPanDirection);
    s.Field("UVScale", &UVPanner::UVScale);
    s.Field("MeshFilter", &UVPanner::MeshFilter);
  }

  void Start() override;
  void Update() override;

  // The private copy (null before start, or when there was no mesh).
  const Mesh* mesh() const { return m_Mesh.get(); }

 private:
  void WriteBack();

  std::shared_ptr<Mesh> m_Mesh;
  std::vector<Engine::Vector2> m_UVs;
};

class UVPannerPerformance : public Engine::MonoBehaviour {
 public:
  // Its shared material is scrolled, so every renderer sharing it scrolls too.
  Engine::Ref<Engine::Renderer> Renderer;
  std::string TextureName = "_MainTex";
  float AnimationSpeed = 0;
  Engine::Vector2 AnimationDir{0, 0};

  template <class S>
  static void Describe(S& s) {
    s.Field("Renderer", &UVPannerPerformance::Renderer);
    s.Field("TextureName", &UVPannerPerformance::TextureName);
    s.Field("AnimationSpeed", &UVPannerPerformance::AnimationSpeed);
    s.Field("AnimationDir", &UVPannerPerformance::AnimationDir);
  }

  void Awake() override;
  void Update() override;

  Engine::Vector2 textureOffset() const { return m_TextureOffset; }

 private:
  Engine::Vector2 m_TextureOffset{0, 0};
  // The property names of TextureName, rebuilt only when it changes.
  std::string m_NamesFor;
  std::string m_XName;
  std::string m_YName;
};

}  // namespace BrevikSDKSlim
