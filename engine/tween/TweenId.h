#pragma once
// The identifier a tween can carry so a group of tweens can be found and killed
// together: nothing, an integer, or an owner object (kept by its instance id, so
// it never points at the owner and is safe after the owner is gone).
#include "engine/core/Object.h"

namespace Engine {

class TweenId {
 public:
  enum class Kind : unsigned char { None, Integer, Owner };

  TweenId() = default;
  TweenId(int value) : m_Kind(Kind::Integer), m_Value(value) {}  // NOLINT: implicit, so Kill(7) reads naturally
  TweenId(const Object* owner)  // NOLINT: implicit, so Kill(this) reads naturally
      : m_Kind(owner != nullptr ? Kind::Owner : Kind::None), m_Value(owner != nullptr ? owner->GetInstanceID() : 0) {}
  // A bool would silently become the integer 0 or 1.
  TweenId(bool) = delete;

  Kind kind() const { return m_Kind; }
  bool isNone() const { return m_Kind == Kind::None; }
  bool isInteger() const { return m_Kind == Kind::Integer; }
  // The integer, or the owner's instance id.
  int value() const { return m_Value; }

  bool operator==(const TweenId&) const = default;

 private:
  Kind m_Kind = Kind::None;
  int m_Value = 0;
};

}  // namespace Engine
