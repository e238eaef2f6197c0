#include "src/levels/RendereQueueSetter.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {

Engine::Renderer* RendererWithMaterials(Engine::GameObject* obj) {
  if (obj == nullptr) return nullptr;
  Engine::Renderer* renderer = obj->GetComponent<Engine::Renderer>();
  return renderer != nullptr && renderer->materialCount() > 0 ? renderer : nullptr;
}

std::size_t TouchedCount(const Engine::Renderer& renderer) {
  return static_cast<std::size_t>(std::min(renderer.materialCount(), RendereQueueSetter::k_MaterialsPerObject));
}

}  // namespace

void RendereQueueSetter::ApplyIncrementedRenderQueues() {
  int queue = k_FirstQueue;
  for (const Engine::Ref<Engine::GameObject>& entry : objectsToModify) {
    Engine::Renderer* renderer = RendererWithMaterials(entry.get());
    if (renderer == nullptr) continue;
    const std::size_t count = TouchedCount(*renderer);
    // materials() gives this renderer its own instances, so a material shared
    // with other renderers is left as it is; the slots then hold the instances.
    renderer->materials();
    const std::vector<std::shared_ptr<Engine::Material>>& slots = renderer->sharedMaterials();
    for (std::size_t j = 0; j < count; ++j) {
      const std::shared_ptr<Engine::Material>& material = slots[j];
      if (!material) continue;  // an empty slot still takes its number
      originalRenderQueues[material] = static_cast<std::int32_t>(material->renderQueue());
      originalZWriteSettings[material] = material->GetInt(k_ZWrite) == 1;
      material->setRenderQueue(queue + static_cast<int>(j));
      material->SetInt(k_ZWrite, 0);
    }
    queue += static_cast<int>(count);
  }
  isInitialized = true;
}

void RendereQueueSetter::ResetRenderQueueForSceneObject(Engine::GameObject* obj) {
  if (!isInitialized) return;
  Engine::Renderer* renderer = RendererWithMaterials(obj);
  if (renderer == nullptr) return;
  // The slots as they are now, without making instances: a material that was
  // never touched has no record to put back.
  const std::vector<std::shared_ptr<Engine::Material>>& slots = renderer->sharedMaterials();
  const std::size_t count = TouchedCount(*renderer);
  for (std::size_t j = 0; j < count; ++j) {
    const std::shared_ptr<Engine::Material>& material = slots[j];
    if (!material) continue;
    if (auto queue = originalRenderQueues.find(material); queue != originalRenderQueues.end())
      material->setRenderQueue(queue->second);
    if (auto zWrite = originalZWriteSettings.find(material); zWrite != originalZWriteSettings.end())
      material->SetInt(k_ZWrite, zWrite->second ? 1 : 0);
  }
}
