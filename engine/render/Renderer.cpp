/*
 * Holds materials and bounds for renderers, drives time-based components and calls named methods
 * on behaviours. A renderer keeps two parallel lists, materials and instanced flags, and copies a
 * shared material into its slot the first time a caller asks to change it. RenderTicker holds raw
 * pointers to clients that add and remove themselves, and each client remembers its index in that
 * list. Tick and InvokeOnBehaviours both run code that can delete objects, so both recheck every
 * entry before using it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <deque>

#include "engine/core/Logger.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {

// ---------------------------------------------------------------- Material

void Material::SetFloat(std::string_view name, float value) {
  // Overwriting in place keeps names unique, which lets the lookups stop at the first match.
  for (auto& [key, stored] : m_Floats) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  m_Floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
  for (const auto& [key, value] : m_Floats)
    if (key == name) return value;
  // An absent property and one set to 0 read alike; HasProperty tells them apart.
  return 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
  return std::any_of(m_Floats.begin(), m_Floats.end(), [&](const auto& p) { return p.first == name; });
}

void Material::ReadFloats(const Json& values) {
  if (!values.is_object()) throw DataError("expected an object of property names and numbers");
  for (const auto& [key, value] : values.items()) {
    if (value.is_boolean()) {
      SetFloat(key, value.get<bool>() ? 1.0f : 0.0f);
    } else if (value.is_number()) {
      SetFloat(key, value.get<float>());
    } else {
      throw DataError("property \"" + key + "\": expected a number");
    }
  }
}

// ---------------------------------------------------------------- Renderer

Bounds Renderer::bounds() const {
  // A local size of (2, 1, 4) turned 90 degrees about y has half sizes (1, 0.5, 2). The world x
  // half size becomes 2 and z becomes 1, so the world size is (4, 1, 2).
  const glm::mat4 toWorld = transform()->localToWorldMatrix();
  const Vector3 c = m_LocalBounds.center();
  const Vector3 e = m_LocalBounds.extents();
  // The world box of a transformed box: the centre moves with the matrix, and
  // each world half size is the sum of the local half sizes along the
  // (absolute) matrix columns.
  const Vector3 center = Vector3(toWorld * glm::vec4(c, 1.0f));
  const glm::mat3 linear(toWorld);
  Vector3 extents(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(linear[axis]) * e[axis];
  return Bounds(center, extents * 2.0f);
}

void Renderer::ReadBounds(const Json& value) {
  if (!value.is_object()) throw DataError("expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
  LoadContext none(nullptr);
  // A key left out of the data counts as zero. The stored box is replaced only after all entries
  // were read, so a bad entry leaves it as it was.
  Vector3 center(0, 0, 0), size(0, 0, 0);
  for (const auto& [key, entry] : value.items()) {
    if (key == "center") FieldCodec<Vector3>::Read(entry, center, none);
    else if (key == "size") FieldCodec<Vector3>::Read(entry, size, none);
    else throw DataError("bounds: no field named \"" + key + "\"");
  }
  m_LocalBounds = Bounds(center, size);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return m_Materials.empty() ? nullptr : m_Materials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
  if (m_Materials.empty()) {
    m_Materials.push_back(std::move(material));
    m_Instanced.push_back(false);
    return;
  }
  m_Materials.front() = std::move(material);
  // Without this reset InstanceAt would take the new shared material for a private copy, and edits
  // would reach every renderer that uses it.
  m_Instanced.front() = false;
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_Materials = std::move(materials);
  // The flags must have one entry per material, since InstanceAt indexes both lists with the same
  // slot.
  m_Instanced.assign(m_Materials.size(), false);
}

// The slot must exist. An empty slot gives null and stays unflagged. The returned pointer is owned
// by the slot, so it may dangle once another material is set there.
Material* Renderer::InstanceAt(std::size_t slot) {
  std::shared_ptr<Material>& held = m_Materials[slot];
  if (!held) return nullptr;
  if (!m_Instanced[slot]) {
    auto copy = std::make_shared<Material>(*held);
    copy->setName(held->name() + " (Instance)");
    held = std::move(copy);
    m_Instanced[slot] = true;
  }
  return held.get();
}

Material* Renderer::material() { return m_Materials.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  out.reserve(m_Materials.size());
  for (std::size_t i = 0; i < m_Materials.size(); ++i) out.push_back(InstanceAt(i));
  return out;
}

// ---------------------------------------------------------------- RenderTicker

RenderTicker::Client::Client() {
  // Without a runtime the client keeps a null ticker: it gets no advances and its destructor has
  // nothing to leave.
  if (!Runtime::HasCurrent()) return;
  Runtime::Current().Service<RenderTicker>().Add(*this);
}

RenderTicker::Client::~Client() {
  if (m_Ticker != nullptr) m_Ticker->Remove(*this);
}

RenderTicker::RenderTicker(Runtime& runtime) {
  runtime.AddFrameSystem([this](const TimeState& time) { Tick(time.deltaTime); }, FramePhase::Animation,
                         "animators and particles");
}

RenderTicker::~RenderTicker() {
  // Clients may outlive the ticker; clearing their pointer keeps their destructors from calling
  // into it. Holes are null, hence the check.
  for (Client* client : m_Clients)
    if (client != nullptr) client->m_Ticker = nullptr;
}

void RenderTicker::Add(Client& client) {
  client.m_Ticker = this;
  client.m_Slot = m_Clients.size();
  m_Clients.push_back(&client);
}

void RenderTicker::Remove(Client& client) {
  const std::size_t slot = client.m_Slot;
  client.m_Ticker = nullptr;
  if (slot >= m_Clients.size() || m_Clients[slot] != &client) return;
  if (m_Ticking) {
    // Moving the last client here during the walk could make Tick skip it, and shrinking the list
    // would let the index run past the end.
    m_Clients[slot] = nullptr;
    m_HasHoles = true;
    return;
  }
  // Swap with the last: the order of advance carries no meaning.
  m_Clients[slot] = m_Clients.back();
  // Removing A from [A, B, C] gives [C, B], so C must now remember slot 0.
  m_Clients[slot]->m_Slot = slot;
  m_Clients.pop_back();
}

void RenderTicker::Tick(float scaledDeltaTime) {
  m_Ticking = true;
  // The count is fixed up front, so clients added during the walk wait for the next one. Indexing
  // stays valid when such an addition reallocates the list.
  const std::size_t count = m_Clients.size();
  for (std::size_t i = 0; i < count; ++i) {
    Client* client = m_Clients[i];
    if (client == nullptr) continue;
    // Caught per client, so one failure neither stops the others nor leaves m_Ticking set.
    try {
      client->AdvanceFrame(scaledDeltaTime);
    } catch (...) {
      ReportCallbackException("render component advance");
    }
  }
  m_Ticking = false;
  if (m_HasHoles) Compact();
}

void RenderTicker::Compact() {
  std::erase(m_Clients, nullptr);
  for (std::size_t i = 0; i < m_Clients.size(); ++i) m_Clients[i]->m_Slot = i;
  m_HasHoles = false;
}

// ---------------------------------------------------------------- helpers

int InvokeOnBehaviours(GameObject& object, const std::string& method) {
  // The receivers may add or remove components, or call in here again: each
  // depth walks its own list of references made before the first call. A deque
  // keeps the lists of outer depths in place while it grows.
  static std::deque<std::vector<Ref<MonoBehaviour>>> lists;
  static std::size_t depth = 0;
  if (depth == lists.size()) lists.emplace_back();
  std::vector<Ref<MonoBehaviour>>& receivers = lists[depth];
  receivers.clear();
  for (const auto& component : object.components())
    if (auto* b = dynamic_cast<MonoBehaviour*>(component.get()); b != nullptr && !b->IsDestroyPending())
      receivers.emplace_back(b);
  // Raised before any receiver runs, so that a nested call takes the next list instead of clearing
  // this one.
  ++depth;
  const Registry& registry = Registry::Get();
  int received = 0;
  for (const Ref<MonoBehaviour>& ref : receivers) {
    MonoBehaviour* b = ref.get();
    // An earlier receiver may have destroyed this one after the list was made.
    if (b == nullptr || b->IsDestroyPending()) continue;
    try {
      if (registry.InvokeMethod(*b, method)) ++received;
    } catch (...) {
      // A method that threw was still found and called, so it counts.
      ++received;
      ReportCallbackException(method);
    }
  }
  --depth;
  // Drops the references but keeps the vector's capacity for the next call at this depth.
  receivers.clear();
  return received;
}

void RegisterRenderTypes() {
  Registry& registry = Registry::Get();
  registry.Component<MeshRenderer>("MeshRenderer");
  registry.Component<Animator>("Animator");
  registry.Component<ParticleSystem>("ParticleSystem");
  registry.Component<Outline>("Outline");
}

}  // namespace Engine
