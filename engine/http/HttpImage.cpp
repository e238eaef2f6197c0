/*
 * Decodes downloaded bytes into a four-channel texture, checking the size announced in the image
 * header before any pixels are decoded, and returns null for anything it cannot accept.
 */
#include <climits>

#include <stb_image.h>

#include "engine/http/HttpTransfer.h"

namespace Engine::detail {
namespace {

// Bounds on what a downloaded image may ask the decoder to allocate.
constexpr int k_MaxSide = 8192;
// 16,777,216 pixels, or 64 MiB at 4 bytes each: 8192 x 2048 just fits, 8192 x 2049 does not.
constexpr long long k_MaxPixels = 16LL << 20;

}  // namespace

std::shared_ptr<const Texture2D> DecodeImage(const std::string& bytes, const std::string& name) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0) return nullptr;
  if (width <= 0 || height <= 0 || width > k_MaxSide || height > k_MaxSide ||
      static_cast<long long>(width) * height > k_MaxPixels)
    return nullptr;
  // The final 4 forces four channels whatever the source has, which the width * height * 4 copy
  // below relies on.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (pixels == nullptr) return nullptr;
  auto texture = std::make_shared<Texture2D>();
  texture->width = width;
  texture->height = height;
  texture->name = name;
  texture->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace Engine::detail
