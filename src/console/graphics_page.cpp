#include "console/graphics_page.h"

namespace zelvora {

// Placeholder primitives until the graph drawing is built.
GraphicsPage::GraphicsPage() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

void GraphicsPage::Clear(int colour) {
  pixels_.assign(pixels_.size(), static_cast<std::uint8_t>(colour & 15));
  ++generation_;
}

int GraphicsPage::Pixel(long long x, long long y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}

void GraphicsPage::SetPixel(long long x, long long y, int colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
      static_cast<std::uint8_t>(colour & 15);
  ++generation_;
}

void GraphicsPage::Line(long long, long long, long long, long long, int, std::uint16_t) {}
void GraphicsPage::Rect(long long, long long, long long, long long, int) {}
void GraphicsPage::FloodFill(long long, long long, const FillTile&, int) {}
void GraphicsPage::Text(int, int, std::string_view, int) {}

const std::array<Rgb, 16>& PcPalette() {
  static const std::array<Rgb, 16> palette = {{{0, 0, 0},
                                               {0, 0, 170},
                                               {0, 170, 0},
                                               {0, 170, 170},
                                               {170, 0, 0},
                                               {170, 0, 170},
                                               {170, 85, 0},
                                               {170, 170, 170},
                                               {85, 85, 85},
                                               {85, 85, 255},
                                               {85, 255, 85},
                                               {85, 255, 255},
                                               {255, 85, 85},
                                               {255, 85, 255},
                                               {255, 255, 85},
                                               {255, 255, 255}}};
  return palette;
}

}  // namespace zelvora
