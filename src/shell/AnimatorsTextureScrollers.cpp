/*
 * Scrolls a texture either by rewriting a mesh's coordinates or by writing two float properties on
 * a material. UVPanner keeps its own coordinate list as the master and pushes it into the mesh
 * after each change, while UVPannerPerformance keeps a running offset. Both advance by direction
 * times speed times frame time, so speeds are per second whatever the frame rate.
 */
#include "src/shell/AnimatorsTextureScrollers.h"

#include "engine/core/Time.h"

namespace BrevikSDKSlim {

Engine::Vector2 TextureOffset::Get(const Engine::Material& material, std::string_view texture) {
  return Engine::Vector2(material.GetFloat(XName(texture)), material.GetFloat(YName(texture)));
}

void TextureOffset::Set(Engine::Material& material, std::string_view texture, Engine::Vector2 offset) {
  material.SetFloat(XName(texture), offset.x);
  material.SetFloat(YName(texture), offset.y);
}

// ---------------------------------------------------------------- UVPanner

void UVPanner::Start() {
  if (!MeshFilter) MeshFilter = GetComponent<BrevikSDKSlim::MeshFilter>();
  BrevikSDKSlim::MeshFilter* filter = MeshFilter.get();
  // Returning here leaves m_Mesh null, and Update then does nothing, even if the filter is given a
  // mesh later.
  if (filter == nullptr || filter->sharedMesh == nullptr) return;
  // A private copy, so objects sharing the mesh keep theirs unmoved.
  m_Mesh = std::make_shared<Mesh>(*filter->sharedMesh);
  filter->sharedMesh = m_Mesh;
  m_UVs = m_Mesh->uv;
  // Scaling is applied once, before any panning, so steps are not scaled: with UVScale (2, 2) the
  // corner (1, 1) becomes (2, 2), and a step of 0.1 still adds 0.1.
  for (Engine::Vector2& uv : m_UVs) uv *= UVScale;
  WriteBack();
}

void UVPanner::Update() {
  if (m_Mesh == nullptr) return;
  const Engine::Vector2 step = UVPanDirection * AnimationSpeed * Engine::Time::deltaTime();
  for (Engine::Vector2& uv : m_UVs) uv += step;
  WriteBack();
}

void UVPanner::WriteBack() {
  // Same length every time: the assignment reuses the mesh's storage.
  m_Mesh->uv = m_UVs;
}

// ---------------------------------------------------------------- UVPannerPerformance

void UVPannerPerformance::Awake() {
  if (!Renderer) Renderer = GetComponent<Engine::Renderer>();
}

void UVPannerPerformance::Update() {
  if (Engine::Renderer* renderer = Renderer.get()) {
    if (const std::shared_ptr<Engine::Material> material = renderer->sharedMaterial()) {
      if (m_NamesFor != TextureName) {
        m_NamesFor = TextureName;
        m_XName = TextureOffset::XName(TextureName);
        m_YName = TextureOffset::YName(TextureName);
      }
      material->SetFloat(m_XName, m_TextureOffset.x);
      material->SetFloat(m_YName, m_TextureOffset.y);
    }
  }
  // Outside the checks above, so the offset advances even without a renderer or material; one that
  // appears later starts at the accumulated offset.
  m_TextureOffset += AnimationDir * AnimationSpeed * Engine::Time::deltaTime();
}

}  // namespace BrevikSDKSlim
