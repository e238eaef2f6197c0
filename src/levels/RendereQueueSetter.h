#pragma once
// Makes see-through props (a mirror, a shower screen) draw one after another in
// list order without writing depth, so that glass seen through glass blends in
// a fixed order. At start each listed object's first two materials (its
// renderer's own instances) get render queues counted up from 2000 in list
// order and "_ZWrite" 0; missing entries and objects with no renderer or no
// materials are skipped and take no queue number. The values they had are kept,
// and ResetRenderQueueForSceneObject puts one object's back.
//
// Scene data:
//   {"type": "RendereQueueSetter", "objectsToModify": ["Room/Mirror", "Room/ShowerScreen"]}
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

class RendereQueueSetter : public Engine::MonoBehaviour {
 public:
  static constexpr int k_FirstQueue = 2000;
  static constexpr int k_MaterialsPerObject = 2;
  static constexpr const char* k_ZWrite = "_ZWrite";

  // Materials are keyed by ownership, not by address: a renderer holds its
  // instances as shared pointers, and a weak pointer keeps the instance's
  // control block alive after the material is gone, so a new material that
  // lands on a freed material's address is a different key and never gets the
  // old record. Records of materials that went away just stay unused.
  using MaterialKey = std::weak_ptr<Engine::Material>;
  template <class V>
  using MaterialMap = std::map<MaterialKey, V, std::owner_less<>>;

  std::vector<Engine::Ref<Engine::GameObject>> objectsToModify;
  bool isInitialized = false;
  // What the touched materials had before: runtime state, not scene data.
  MaterialMap<std::int32_t> originalRenderQueues;
  MaterialMap<bool> originalZWriteSettings;  // "_ZWrite" was 1

  template <class S>
  static void Describe(S& s) {
    s.Field("objectsToModify", &RendereQueueSetter::objectsToModify);
    s.Field("isInitialized", &RendereQueueSetter::isInitialized);
  }

  void Start() override { ApplyIncrementedRenderQueues(); }

  // Numbers the listed objects' materials from 2000 up and turns their depth
  // writes off, recording what they had (a second record of a material
  // replaces the first).
  void ApplyIncrementedRenderQueues();
  // Puts back the recorded queue and depth write of this object's first two
  // materials. Nothing before ApplyIncrementedRenderQueues has run, or for a
  // missing object or one with no renderer or no materials.
  void ResetRenderQueueForSceneObject(Engine::GameObject* obj);
};
