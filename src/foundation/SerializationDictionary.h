#pragma once
// A dictionary that scene and asset data can hold: it keeps its entries in
// insertion order and mirrors itself into two parallel lists, keyData and
// valueData, which is the form the data files use:
//
//   "PoolItemsDefinition": { "keyData": [0, 1], "valueData": [{...}, {...}] }
//
// While the object is in use the dictionary is the truth; the lists hold the
// last saved (OnBeforeSerialize) or loaded (OnAfterDeserialize) state.
//
// Reading from data: the field reader below fills the two lists and then
// rebuilds the dictionary as a deferred step of the load, after the references
// in the values (paths to scene objects) have been resolved, so the entries
// hold the resolved references. Use the template directly or an alias:
//
//   using DictionaryPoolTypeListTransform =
//       SerializedDictionary<ePoolType, Engine::Ref<Engine::Transform>>;
//
// A class derived from it needs its own one-line reader, since field readers
// are chosen by exact type:
//
//   template <> struct Engine::FieldCodec<MyDictionary>
//       : BrevikSDKSlim::SerializedDictionaryCodec<MyDictionary> {};
//
// (without it the build stops with a message saying so).
//
// Keys need std::hash. Look-up and assignment of an existing key do not
// allocate; adding a key allocates one node.
#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"

namespace BrevikSDKSlim {

template <class D>
struct SerializedDictionaryCodec;

// Marks the dictionaries, so other serialisers can tell them from records.
struct SerializedDictionaryTag {};

template <class K, class V>
class SerializedDictionary : public SerializedDictionaryTag {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  SerializedDictionary() = default;
  SerializedDictionary(const SerializedDictionary& other)
      : m_KeyData(other.m_KeyData), m_ValueData(other.m_ValueData), m_Entries(other.m_Entries) {
    Reindex();
  }
  SerializedDictionary& operator=(const SerializedDictionary& other) {
    // Entries hold const keys, so a list cannot be assigned over: copy, then move.
    if (this != &other) {
      SerializedDictionary copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  // Moving a list keeps its nodes, so the index moves with it unchanged.
  SerializedDictionary(SerializedDictionary&&) = default;
  SerializedDictionary& operator=(SerializedDictionary&&) = default;
  ~SerializedDictionary() = default;

  // ---- the dictionary (entries in insertion order)
  std::size_t count() const { return m_Entries.size(); }
  bool empty() const { return m_Entries.empty(); }
  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }

  bool ContainsKey(const K& key) const { return m_Index.find(key) != m_Index.end(); }
  V* Find(const K& key) {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &it->second->second;
  }
  const V* Find(const K& key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &it->second->second;
  }
  bool TryGetValue(const K& key, V& value) const {
    const V* found = Find(key);
    if (found != nullptr) value = *found;
    return found != nullptr;
  }
  // The value of a present key; throws std::out_of_range for a missing one.
  V& At(const K& key) {
    V* found = Find(key);
    if (found == nullptr) throw std::out_of_range("key not in the dictionary");
    return *found;
  }
  const V& At(const K& key) const {
    const V* found = Find(key);
    if (found == nullptr) throw std::out_of_range("key not in the dictionary");
    return *found;
  }
  // The value of the key, added at the end with a default value when missing.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    return Append(key, V{});
  }
  // Replaces the value of a present key in place, or adds the key at the end.
  void Set(const K& key, V value) {
    if (V* found = Find(key)) *found = std::move(value);
    else Append(key, std::move(value));
  }
  // Adds a new key at the end; throws std::invalid_argument when it is present.
  void Add(const K& key, V value) {
    if (ContainsKey(key)) throw std::invalid_argument("key already in the dictionary");
    Append(key, std::move(value));
  }
  // Removes the key; the others keep their order.
  bool Remove(const K& key) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) return false;
    m_Entries.erase(it->second);
    m_Index.erase(it);
    return true;
  }
  void Clear() {
    m_Entries.clear();
    m_Index.clear();
  }

  // ---- the two lists
  const std::vector<K>& keyData() const { return m_KeyData; }
  const std::vector<V>& valueData() const { return m_ValueData; }
  void setKeyData(std::vector<K> keys) { m_KeyData = std::move(keys); }
  void setValueData(std::vector<V> values) { m_ValueData = std::move(values); }

  // Before saving: the lists become the entries, in order.
  void OnBeforeSerialize() {
    m_KeyData.clear();
    m_ValueData.clear();
    m_KeyData.reserve(m_Entries.size());
    m_ValueData.reserve(m_Entries.size());
    for (const auto& [key, value] : m_Entries) {
      m_KeyData.push_back(key);
      m_ValueData.push_back(value);
    }
  }
  // After loading: the entries become keyData[i] -> valueData[i], in list
  // order; a repeated key keeps its first place and its last value. A key
  // without a value throws std::out_of_range, after the earlier entries are in.
  void OnAfterDeserialize() {
    Clear();
    for (std::size_t i = 0; i < m_KeyData.size(); ++i) {
      if (i >= m_ValueData.size())
        throw std::out_of_range("keyData has " + std::to_string(m_KeyData.size()) + " entries but valueData only " +
                                std::to_string(m_ValueData.size()));
      Set(m_KeyData[i], m_ValueData[i]);
    }
  }

  // A class derived from this one reached the generic field reader: give it the
  // one-line reader shown at the top of this file.
  template <class S>
  static void Describe(S&) {
    static_assert(sizeof(S) == 0,
                  "a class derived from SerializedDictionary needs "
                  "'template <> struct Engine::FieldCodec<Derived> : SerializedDictionaryCodec<Derived> {};'");
  }

 private:
  template <class D>
  friend struct SerializedDictionaryCodec;

  V& Append(const K& key, V value) {
    m_Entries.emplace_back(key, std::move(value));
    auto last = std::prev(m_Entries.end());
    try {
      m_Index.emplace(key, last);
    } catch (...) {
      m_Entries.pop_back();
      throw;
    }
    return last->second;
  }
  void Reindex() {
    m_Index.clear();
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) m_Index.emplace(it->first, it);
  }

  std::vector<K> m_KeyData;
  std::vector<V> m_ValueData;
  std::list<value_type> m_Entries;
  std::unordered_map<K, iterator> m_Index;
};

// Reads {"keyData": [...], "valueData": [...]} (either list may be left out,
// meaning empty) into the lists, then queues the rebuild of the dictionary
// behind every deferred step the values queued, so references are resolved
// first. The object must stay where it is until the load context has resolved
// its deferred steps (true of component and asset fields).
template <class D>
struct SerializedDictionaryCodec {
  static void Read(const Engine::Json& value, D& out, Engine::LoadContext& ctx) {
    using K = typename D::key_type;
    using V = typename D::mapped_type;
    if (!value.is_object()) throw Engine::DataError("expected an object with keyData and valueData");
    for (const auto& item : value.items())
      if (item.key() != "keyData" && item.key() != "valueData")
        throw Engine::DataError("no field named \"" + item.key() + "\" (a dictionary has keyData and valueData)");
    out.m_KeyData.clear();
    out.m_ValueData.clear();
    if (auto it = value.find("keyData"); it != value.end())
      Engine::FieldCodec<std::vector<K>>::Read(*it, out.m_KeyData, ctx);
    if (auto it = value.find("valueData"); it != value.end())
      Engine::FieldCodec<std::vector<V>>::Read(*it, out.m_ValueData, ctx);
    D* target = &out;
    ctx.Defer([target] { target->OnAfterDeserialize(); });
  }
};

}  // namespace BrevikSDKSlim

template <class K, class V>
struct Engine::FieldCodec<BrevikSDKSlim::SerializedDictionary<K, V>>
    : BrevikSDKSlim::SerializedDictionaryCodec<BrevikSDKSlim::SerializedDictionary<K, V>> {};
