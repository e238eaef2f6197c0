#pragma once
// A room prop that reacts when the box has been emptied (a lamp that lights,
// stars that start to twinkle). Props are components that also implement this
// interface; the box finds them with GetComponent<InteractiveObject>().
class InteractiveObject {
 public:
  virtual ~InteractiveObject() = default;
  virtual void Interact() = 0;
};
