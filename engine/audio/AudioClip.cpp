/*
 * Finds, creates and decodes audio clips, so that clip fields naming the same clip end up sharing
 * one object. The field codec accepts null, a string or an inline object, and goes through Find
 * before it creates anything. Find searches the loaded clips first and then the content folder,
 * while Create gives a new clip to the runtime.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"

namespace Engine {

AudioClip::AudioClip(std::string name, float length) {
  setName(std::move(name));
  setLength(length);
}

// NaN and negative lengths become 0, so -1 is stored as 0 and 0.4 is kept. NaN needs its own test
// because it compares false with everything.
void AudioClip::setLength(float seconds) { m_Length = std::isnan(seconds) || seconds < 0 ? 0 : seconds; }

AudioClip* AudioClip::Find(const std::string& name) {
  Runtime& runtime = Runtime::Current();
  for (AudioClip* clip : runtime.LoadedAssets<AudioClip>())
    if (clip->name() == name) return clip;
  const std::string path = std::string(k_Folder) + "/" + name;
  std::error_code ec;
  // A missing file is an ordinary "not found" here, so LoadAsset is called only for a file that
  // exists.
  if (!std::filesystem::is_regular_file(runtime.contentDir() / "assets" / (path + ".json"), ec)) return nullptr;
  // The file may hold another type of asset; the cast then gives null, the same answer as for no
  // clip.
  return dynamic_cast<AudioClip*>(runtime.LoadAsset(path));
}

AudioClip* AudioClip::Create(const std::string& name, float length) {
  // The runtime takes ownership; the caller gets a plain pointer and must not delete it.
  return static_cast<AudioClip*>(Runtime::Current().AddAsset(std::make_unique<AudioClip>(name, length)));
}

void FieldCodec<Ref<AudioClip>>::Read(const Json& value, Ref<AudioClip>& out, LoadContext& ctx) {
  if (value.is_null()) {
    out.reset();
    return;
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const std::string prefix = "asset:";
    AudioClip* clip = nullptr;
    // Searching backwards from position 0 matches only at the start of the text. "asset:audio/tap"
    // is looked up as "audio/tap".
    if (text.rfind(prefix, 0) == 0) {
      clip = dynamic_cast<AudioClip*>(ctx.LookupAsset(text.substr(prefix.size())));
      if (clip == nullptr) throw DataError("\"" + text + "\" is not an audio clip");
    } else {
      clip = AudioClip::Find(text);
      if (clip == nullptr)
        throw DataError("no audio clip named \"" + text + "\" (loaded, or assets/" + AudioClip::k_Folder + "/" +
                        text + ".json)");
    }
    out = clip;
    return;
  }
  if (value.is_object()) {
    const auto name = value.find("name");
    const auto length = value.find("length");
    if (name == value.end() || !name->is_string() || length == value.end() || !length->is_number())
      throw DataError("an inline audio clip needs a \"name\" and a \"length\" in seconds");
    // Extra fields are refused, not ignored: {"name": "tap", "length": 0.4, "volume": 1} throws on
    // "volume".
    for (const auto& [key, ignored] : value.items())
      if (key != "name" && key != "length") throw DataError("an inline audio clip has no field \"" + key + "\"");
    const std::string clipName = name->get<std::string>();
    // Clamped as setLength does it, so a negative declaration compares equal to the 0 that the
    // clip stores.
    const float declaredLength = std::max(0.0f, length->get<float>());
    // Repeating a declaration is fine if the lengths agree: the first "tap" of 0.4 creates the
    // clip, a second one shares it, and one of 0.5 throws.
    if (AudioClip* clip = AudioClip::Find(clipName)) {
      if (clip->length() != declaredLength)
        throw DataError("audio clip \"" + clipName + "\" is declared with length " +
                        std::to_string(declaredLength) + " but has length " + std::to_string(clip->length()));
      out = clip;
      return;
    }
    out = AudioClip::Create(clipName, declaredLength);
    return;
  }
  throw DataError("expected an audio clip: a name, \"asset:path\", {\"name\", \"length\"} or null");
}

}  // namespace Engine
