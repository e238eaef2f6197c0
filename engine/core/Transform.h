#pragma once
// Position, rotation and scale of a scene object, relative to its parent. World
// values are derived from the parent chain on demand.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return m_LocalPosition; }
  void setLocalPosition(const Vector3& p) { m_LocalPosition = p; }
  Quaternion localRotation() const { return m_LocalRotation; }
  void setLocalRotation(const Quaternion& q) { m_LocalRotation = q; }
  Vector3 localScale() const { return m_LocalScale; }
  void setLocalScale(const Vector3& s) { m_LocalScale = s; }
  Vector3 localEulerAngles() const { return ToEulerAngles(m_LocalRotation); }
  void setLocalEulerAngles(const Vector3& degrees) { m_LocalRotation = Euler(degrees); }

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
};

}  // namespace Engine
