#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World
// values are derived from the parent chain on demand.
//
// The world matrix (and its inverse) is kept until it may have changed. Every
// change of a local value, and every re-parenting, takes a fresh stamp from one
// rising counter; a kept matrix is valid while its object has the same parent
// and the highest stamp along its parent chain is the one it was computed with.
// Checking that walks the chain without any arithmetic, and a kept matrix is
// the very one a recomputation would give.
#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return m_LocalPosition; }
  void setLocalPosition(const Vector3& p) {
    m_LocalPosition = p;
    Touch();
  }
  Quaternion localRotation() const { return m_LocalRotation; }
  void setLocalRotation(const Quaternion& q) {
    m_LocalRotation = q;
    Touch();
  }
  Vector3 localScale() const { return m_LocalScale; }
  void setLocalScale(const Vector3& s) {
    m_LocalScale = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return ToEulerAngles(m_LocalRotation); }
  void setLocalEulerAngles(const Vector3& degrees) {
    m_LocalRotation = Euler(degrees);
    Touch();
  }

  Vector3 position() const;
  void setPosition(const Vector3& world);
  Quaternion rotation() const;
  void setRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return ToEulerAngles(rotation()); }
  void setEulerAngles(const Vector3& degrees) { setRotation(Euler(degrees)); }
  Vector3 lossyScale() const;

  glm::mat4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  Transform* parent() const;
  Transform* root() const;
  // Re-parents the object; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // The direct child with this name; a name with '/' is a path walked downward.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* ancestor) const;

 private:
  Vector3 m_LocalPosition{0, 0, 0};
  Quaternion m_LocalRotation = IdentityRotation();
  Vector3 m_LocalScale{1, 1, 1};

  static std::uint64_t NextStamp() { return s_Stamps.fetch_add(1, std::memory_order_relaxed) + 1; }
  void Touch() { m_Stamp = NextStamp(); }
  // The world matrix, recomputed only when the chain above has changed.
  const glm::mat4& World() const;

  static inline std::atomic<std::uint64_t> s_Stamps{0};
  std::uint64_t m_Stamp = NextStamp();  // never 0, so an empty cache never matches
  mutable glm::mat4 m_World{1.0f};
  mutable std::uint64_t m_WorldKey = 0;  // highest stamp of the chain when m_World was made
  mutable const Transform* m_WorldParent = nullptr;
  mutable glm::mat4 m_Inverse{1.0f};
  mutable std::uint64_t m_InverseKey = 0;
  mutable const Transform* m_InverseParent = nullptr;
};

}  // namespace Engine
