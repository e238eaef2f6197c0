#pragma once
// A decoded image: its size and its pixels, 8-bit RGBA, rows top to bottom.
// Nothing is drawn on this platform; the pixels are kept so that views and
// tests can look at what was loaded.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct Texture2D {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
  std::string name;                  // where it came from (the request's address)

  // The pixel at (x, y) as 0xRRGGBBAA; the caller keeps x and y inside the image.
  std::uint32_t PixelAt(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{pixels[at]} << 24) | (std::uint32_t{pixels[at + 1]} << 16) |
           (std::uint32_t{pixels[at + 2]} << 8) | std::uint32_t{pixels[at + 3]};
  }
};

}  // namespace Engine
