#pragma once
// A sound, as the headless player knows it: a name and a length in seconds.
// Clips are settings assets owned by the runtime, shared by every source.
//
// Clips come from asset files, content/assets/audio/<name>.json:
//   {"type": "AudioClip", "length": 0.4}
// (the file's name is the clip's name), or are declared where they are used.
// A clip field in scene or asset data (Ref<AudioClip>) takes any of:
//   "tap"                            a loaded clip of that name, else audio/tap.json
//   "asset:audio/tap"                an asset path, as for other asset references
//   {"name": "tap", "length": 0.4}   declared inline: the clip of that name as
//                                    above (its length must match), else a new one
//   null                             no clip
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/ScriptableObject.h"

namespace Engine {

class AudioClip : public ScriptableObject {
 public:
  static constexpr const char* k_Folder = "audio";

  AudioClip() = default;
  AudioClip(std::string name, float length);

  // Seconds; kept at 0 or above.
  float length() const { return m_Length; }
  void setLength(float seconds);

  // The current runtime's clip of that name: a loaded one, else the file
  // audio/<name>.json under content/assets; null when there is neither.
  static AudioClip* Find(const std::string& name);
  // A clip made in code, owned by the current runtime.
  static AudioClip* Create(const std::string& name, float length);

  template <class S>
  static void Describe(S& s) {
    s.template Property<float>("length", [](AudioClip& c, float v) { c.setLength(v); });
  }

 private:
  float m_Length = 0;
};

// Clip fields accept a name, an asset path or an inline declaration (see above).
template <>
struct FieldCodec<Ref<AudioClip>> {
  static void Read(const Json& value, Ref<AudioClip>& out, LoadContext& ctx);
};

}  // namespace Engine
