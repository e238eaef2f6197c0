// The freeze and silhouette timers of PopUpManager. Each runs as one routine
// on the HUD hub, advancing once per frame with scaled time; the settings menu
// (isMenu) holds them and the way home (isHome) ends them.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tween/GraphicTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "src/foundation/ExtensionMethods.h"
#include "src/levels/BoxObjectsThorw.h"
#include "src/levels/PopUpManager.h"
#include "src/levels/SnugHomeManager.h"

using Engine::GameObject;
using Engine::MeshRenderer;

namespace {

constexpr float k_ShowShortest = 0.25f;  // seconds a silhouette takes to grow in
constexpr float k_ShowLongest = 0.5f;

// Null when there is no room manager or it has no box.
BoxObjectsThorw* RoomBox() {
  SnugHomeManager* home = SnugHomeManager::Current();
  return home != nullptr ? home->boxObjectsThorw.get() : nullptr;
}

// The mesh renderers below a silhouette (inactive ones included) that are not
// on an object of the silhouette's own name.
void PartsOf(GameObject& silhouette, std::vector<MeshRenderer*>& out) {
  out.clear();
  silhouette.GetComponentsInChildren(out, true);
  // The search can return the silhouette's own renderer as well. Callers treat that one
  // separately, so it is dropped here by name, along with any descendant of the same name.
  std::erase_if(out, [&](const MeshRenderer* r) { return r->gameObject()->name() == silhouette.name(); });
}

}  // namespace

void PopUpManager::FillerImage(float current, float total, Engine::Image* filler) {
  if (filler == nullptr) return;
  // With 4 s left of 10 the fill is 0.4. Raising total to at least 1 keeps a duration of 0 from
  // dividing by zero.
  filler->setFillAmount(std::clamp(current / std::max(total, 1.0f), 0.0f, 1.0f));
}

void PopUpManager::FrozenMelt(float current, float total) {
  // A total of 0 counts as fully melted, so no division takes place.
  const float alpha = total > 0 ? std::clamp(current / total, 0.0f, 1.0f) : 0.0f;
  for (const auto& ref : forzenImages) {
    Engine::Image* frost = ref.get();
    if (frost == nullptr) continue;
    Engine::Color color = frost->color();
    color.a = alpha;
    frost->setColor(color);
  }
}

GameObject* PopUpManager::FrostPanel() const {
  // Only the first frost image decides the panel. With an empty list or a missing first entry the
  // result is null, and callers skip the panel.
  if (forzenImages.empty() || !forzenImages[0]) return nullptr;
  return forzenImages[0]->gameObject()->parent();
}

// ---------------------------------------------------------------- freeze

void PopUpManager::TimerStart() {
  isFrozenTimer = true;
  // A finished freeze leaves the frost at alpha 0, so it is made opaque again before the panel
  // shows.
  for (const auto& ref : forzenImages) Engine::GraphicTweens::Fade(ref.get(), 1, 0);
  if (GameObject* panel = FrostPanel()) panel->SetActive(true);
  // The running routine rereads m_FreezeLeft every frame, so writing it is enough. A second
  // routine would take each frame's time off the same counter twice.
  if (m_FreezeRunning) {
    m_FreezeLeft = static_cast<float>(timerFrozen);  // a second freeze starts the time again
  } else {
    m_FreezeRoutine = StartCoroutine(TimerFrozen());
  }
}

Engine::Routine PopUpManager::TimerFrozen() {
  m_FreezeRunning = true;
  UpdateTimerSecond();
  m_FreezeLeft = static_cast<float>(timerFrozen);
  while (m_FreezeLeft > 0) {
    if (!isMenu) m_FreezeLeft -= Engine::Time::deltaTime();
    // Going home sets the time to 0 instead of leaving the loop, so filler and frost are still
    // drawn at 0 in this pass. The loop then ends on the next frame and EndFreeze runs.
    if (isHome) m_FreezeLeft = 0;
    FillerImage(m_FreezeLeft, static_cast<float>(timerFrozen), fillerFrozen.get());
    FrozenMelt(m_FreezeLeft, static_cast<float>(timerFrozen));
    co_await Engine::NextFrame();
  }
  EndFreeze();
}

// Reached from the routine's own end and from EndBoosterTimers, also when no freeze runs. The
// running flag is cleared before UpdateTimerSecond, which derives isTimerSecond from it.
void PopUpManager::EndFreeze() {
  m_FreezeRunning = false;
  m_FreezeLeft = 0;
  m_FreezeRoutine = {};
  UpdateTimerSecond();
  if (GameObject* panel = FrostPanel()) panel->SetActive(false);
  // The pause toggle uses the same flag, so this releases a pause hold as well as the freeze.
  isFrozenTimer = false;
}

// ---------------------------------------------------------------- silhouettes

void PopUpManager::ShadowShow() {
  BoxObjectsThorw* box = RoomBox();
  if (box == nullptr) return;
  std::vector<MeshRenderer*> parts;
  for (const auto& ref : box->transparentObjs) {
    GameObject* silhouette = ref.get();
    if (silhouette == nullptr) continue;
    if (auto* renderer = silhouette->GetComponent<MeshRenderer>()) {
      renderer->setEnabled(true);
      Engine::Transform* t = silhouette->transform();
      // Scaled to zero before activation, so the silhouette is not seen at its old size before the
      // tween starts.
      t->setLocalScale(Engine::Vector3(0, 0, 0));
      silhouette->SetActive(true);
      const float duration = BrevikSDKSlim::Random::Range(k_ShowShortest, k_ShowLongest);
      Engine::Tweens::Scale(t, Engine::Vector3(1, 1, 1), duration).SetEase(Engine::Ease::InOutSine);
    }
    PartsOf(*silhouette, parts);
    for (MeshRenderer* part : parts) {
      // Renderer and object are both switched on because the end of TimerShadow may have switched
      // off both.
      part->setEnabled(true);
      part->gameObject()->SetActive(true);
    }
  }
}

Engine::Routine PopUpManager::TimerShadow() {
  m_ShadowRunning = true;
  UpdateTimerSecond();
  m_ShadowLeft = static_cast<float>(timerShadow);
  // The room can be destroyed while this routine waits. The reference then tests false, where a
  // raw pointer would dangle, and it keeps to the room the timer started in instead of one that
  // becomes current later.
  const Engine::Ref<SnugHomeManager> manager(SnugHomeManager::Current());
  while (m_ShadowLeft > 0) {
    // The room went away: nothing is left to hide.
    if (!manager) {
      EndShadow();
      co_return;
    }
    if (!isMenu) m_ShadowLeft -= Engine::Time::deltaTime();
    if (isHome) m_ShadowLeft = 0;
    FillerImage(m_ShadowLeft, static_cast<float>(timerShadow), fillerShadow.get());
    co_await Engine::NextFrame();
  }
  EndShadow();
  BoxObjectsThorw* box = manager ? manager->boxObjectsThorw.get() : nullptr;
  if (box == nullptr) co_return;
  std::vector<MeshRenderer*> parts;
  for (std::size_t i = 0; i < box->transparentObjs.size(); ++i) {
    GameObject* silhouette = box->transparentObjs[i].get();
    if (silhouette == nullptr) continue;
    // With three silhouettes, all three lose their own renderer, objects 1 and 2 go inactive, and
    // object 0 stays active but unseen.
    if (auto* renderer = silhouette->GetComponent<MeshRenderer>()) renderer->setEnabled(false);
    // The current item's target stays: the drop needs its collider.
    if (i != 0) silhouette->SetActive(false);
    PartsOf(*silhouette, parts);
    for (MeshRenderer* part : parts) {
      // Parts below a silhouette deactivated just above are no longer active in the hierarchy, so
      // they are skipped and keep their own flags. In effect this switches off the parts of entry
      // 0, whose object stays active.
      if (!part->enabled() || !part->gameObject()->activeInHierarchy()) continue;
      part->setEnabled(false);
      part->gameObject()->SetActive(false);
    }
  }
}

// Resets state only and touches no widget; EndBoosterTimers empties fillerShadow itself when it
// cuts a run short.
void PopUpManager::EndShadow() {
  m_ShadowRunning = false;
  m_ShadowLeft = 0;
  m_ShadowRoutine = {};
  UpdateTimerSecond();
}

// ---------------------------------------------------------------- room start

void PopUpManager::EndBoosterTimers() {
  // Both routines stop first, so neither can write a filler or a time after the reset below.
  if (m_FreezeRoutine) StopCoroutine(m_FreezeRoutine);
  if (m_ShadowRoutine) StopCoroutine(m_ShadowRoutine);
  // The fillers must be emptied before EndFreeze and EndShadow, which clear the running flags
  // tested here.
  if (m_FreezeRunning) FillerImage(0, 1, fillerFrozen.get());
  if (m_ShadowRunning) FillerImage(0, 1, fillerShadow.get());
  EndFreeze();
  EndShadow();
}

void PopUpManager::OnDisable() {
  Singleton::OnDisable();
  // Disabling stops this component's routines; their flags must not outlive them.
  EndBoosterTimers();
}
