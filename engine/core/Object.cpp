#include "engine/core/Object.h"

#include "engine/core/MainThreadCheck.h"

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct HandleTable;

// The table while it exists, for Resolve: reading it skips the guarded
// function-local static on every handle lookup. No object (and so no handle to
// one) exists before the table is made, and none resolves after it is gone.
HandleTable* g_Live = nullptr;

// The handle table. Main thread only, like every scene object.
struct HandleTable {
  HandleTable() { g_Live = this; }
  ~HandleTable() { g_Live = nullptr; }
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeList;
  int nextInstanceId = 1;

  std::uint32_t Acquire(Object* object) {
    std::uint32_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    return index;
  }

  void Release(std::uint32_t index) {
    slots[index].object = nullptr;
    ++slots[index].generation;
    freeList.push_back(index);
  }
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

// Checked before the table is touched: a creation on another thread would race
// with the main thread's lookups and creations.
int TakeInstanceId() {
  RequireMainThread("creating an engine object");
  return Table().nextInstanceId++;
}

}  // namespace

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_Name(std::move(name)), m_InstanceId(TakeInstanceId()), m_HandleIndex(Table().Acquire(this)) {}

Object::~Object() { Table().Release(m_HandleIndex); }

std::uint32_t Object::HandleGeneration() const { return Table().slots[m_HandleIndex].generation; }

Object* Object::Resolve(std::uint32_t index, std::uint32_t generation) {
  const HandleTable* table = g_Live;
  if (table == nullptr) return nullptr;
  const auto& slots = table->slots;
  if (index >= slots.size()) return nullptr;
  const Slot& slot = slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace Engine
