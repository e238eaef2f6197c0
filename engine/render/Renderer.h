#pragma once
// Rendering state as data: nothing is drawn. A renderer carries an enabled
// switch, a local bounding box and its materials; game code and tests read and
// change them as they would on a device.
//
// Materials are plain records shared between renderers (std::shared_ptr).
// material() hands out the renderer's own copy, so that game code can change one
// object's look without touching every object that shares the material: the
// first call replaces the shared material in that renderer's slot with a private
// instance, which later calls (and sharedMaterial()) return; other renderers
// keep the shared one.
//
// Scene data:
//   {"type": "MeshRenderer", "enabled": true,
//    "bounds": {"center": [0, 0.5, 0], "size": [1, 1, 1]},
//    "materials": [{"name": "Wood", "color": [1, 1, 1, 1], "renderQueue": 2000,
//                   "floats": {"_ZWrite": 1}}]}
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace Engine {

class MonoBehaviour;
class Runtime;

class Material {
 public:
  // The queue of a material that keeps its shader's ("from shader" in data: -1).
  static constexpr int k_QueueFromShader = -1;
  static constexpr int k_GeometryQueue = 2000;

  Material() = default;
  explicit Material(std::string name) : m_Name(std::move(name)) {}

  const std::string& name() const { return m_Name; }
  void setName(std::string name) { m_Name = std::move(name); }
  Color color() const { return m_Color; }
  void setColor(const Color& color) { m_Color = color; }

  // The queue the material draws in: its own, or its shader's when it has none.
  int renderQueue() const { return m_RenderQueue >= 0 ? m_RenderQueue : m_ShaderRenderQueue; }
  // k_QueueFromShader (or any negative value) goes back to the shader's queue.
  void setRenderQueue(int queue) { m_RenderQueue = queue < 0 ? k_QueueFromShader : queue; }
  // There are no shaders here; this stands for the queue the shader would give.
  int shaderRenderQueue() const { return m_ShaderRenderQueue; }
  void setShaderRenderQueue(int queue) { m_ShaderRenderQueue = queue; }

  // Named shader properties. Integer properties are floats underneath (the game
  // reads "_ZWrite" as an integer). An unset property reads 0.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  // True once the property was given (in data or by SetFloat/SetInt).
  bool HasProperty(std::string_view name) const;
  const std::vector<std::pair<std::string, float>>& floatProperties() const { return m_Floats; }

  template <class S>
  static void Describe(S& s) {
    s.Field("name", &Material::m_Name);
    s.Field("color", &Material::m_Color);
    s.Field("renderQueue", &Material::m_RenderQueue);
    s.Field("shaderRenderQueue", &Material::m_ShaderRenderQueue);
    s.template Property<Json>("floats", [](Material& m, Json values) { m.ReadFloats(values); });
  }

 private:
  void ReadFloats(const Json& values);

  std::string m_Name;
  Color m_Color = Color::white();
  int m_RenderQueue = k_QueueFromShader;
  int m_ShaderRenderQueue = k_GeometryQueue;
  std::vector<std::pair<std::string, float>> m_Floats;  // few per material: a list beats a map
};

// Renderers are Behaviours so that "enabled" in scene data applies to them.
class Renderer : public Behaviour {
 public:
  // The bounding box in the object's own space (centre and size, from data).
  const Bounds& localBounds() const { return m_LocalBounds; }
  void setLocalBounds(const Bounds& bounds) { m_LocalBounds = bounds; }
  // The world-aligned box around the local box as the object is placed now
  // (position, rotation and scale of the whole parent chain).
  Bounds bounds() const;

  // Slot 0's material as the renderer uses it now (shared, or its instance once
  // made); null when the renderer has none.
  std::shared_ptr<Material> sharedMaterial() const;
  // Puts a material in slot 0 (adding the slot when there is none); the slot is
  // shared again until material() is next called.
  void setSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // Slot 0's instance, made from the shared material on first access; null when
  // the renderer has no material.
  Material* material();
  // Instances for every slot (made as needed), in slot order.
  std::vector<Material*> materials();
  int materialCount() const { return static_cast<int>(m_Materials.size()); }

  template <class S>
  static void Describe(S& s) {
    s.template Property<Json>("bounds", [](Renderer& r, Json value) { r.ReadBounds(value); });
    s.template Property<std::vector<Material>>("materials", [](Renderer& r, std::vector<Material> list) {
      std::vector<std::shared_ptr<Material>> shared;
      shared.reserve(list.size());
      for (auto& m : list) shared.push_back(std::make_shared<Material>(std::move(m)));
      r.setSharedMaterials(std::move(shared));
    });
  }

 protected:
  Renderer() = default;

 private:
  void ReadBounds(const Json& value);
  Material* InstanceAt(std::size_t slot);

  Bounds m_LocalBounds;
  std::vector<std::shared_ptr<Material>> m_Materials;
  std::vector<bool> m_Instanced;  // per slot: holds this renderer's own copy
};

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
};

// ---- shared by the components that advance with time --------------------

// Advances animators and particle systems once per frame, with the frame's
// scaled delta time, in a frame system after LateUpdate and the tween store (a
// runtime service). Each client joins when it is made and leaves when it is
// deleted; a client deleted while the list is being walked (an animation event
// that destroys its object at once, say) leaves a hole that is swept after the
// walk, and one made during the walk starts in the next frame. No allocation
// per frame.
class RenderTicker {
 public:
  class Client {
   public:
    virtual ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

   protected:
    Client();  // joins the current runtime's ticker, if a runtime is running
    virtual void AdvanceFrame(float scaledDeltaTime) = 0;

   private:
    friend class RenderTicker;
    RenderTicker* m_Ticker = nullptr;  // null once the ticker is gone
    std::size_t m_Slot = 0;
  };

  explicit RenderTicker(Runtime& runtime);
  ~RenderTicker();
  RenderTicker(const RenderTicker&) = delete;
  RenderTicker& operator=(const RenderTicker&) = delete;

  void Tick(float scaledDeltaTime);

 private:
  void Add(Client& client);
  void Remove(Client& client);
  void Compact();

  std::vector<Client*> m_Clients;
  bool m_Ticking = false;
  bool m_HasHoles = false;
};

// Calls the method registered under this name (Registry::InvokeMethod) on every
// MonoBehaviour of the object that is not being destroyed, in component order;
// returns how many had it. The receivers may destroy anything, the object and
// the caller included. Once warm it allocates nothing (its lists of receivers
// are kept per nesting depth). Main thread only.
int InvokeOnBehaviours(GameObject& object, const std::string& method);

// Registers the render components for scene data: "MeshRenderer", "Animator",
// "ParticleSystem" and "Outline". Safe to call more than once.
void RegisterRenderTypes();

}  // namespace Engine
