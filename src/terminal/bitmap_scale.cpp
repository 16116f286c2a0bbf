/*
 * Turns the page into a palette image of a given size. Each axis is first reduced to a table of
 * the page pixels under every image pixel, and the two tables are then combined pixel by pixel. An
 * axis that grows or keeps its size picks single page pixels, while one that shrinks averages by
 * covered area. Averaging needs colours between the plain ones, so the palette is extended with
 * darker steps of them, and other mixtures go to the nearest entry.
 */
#include "terminal/internal/bitmap_scale.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace zelvora {
namespace {

// Which page pixels an image pixel covers along one axis, and by how much: the weights of one
// image pixel add up to `total`.
struct AxisWeights {
  std::vector<int> start;  // first page pixel of image pixel i
  std::vector<std::vector<int>> weights;
  int total = 1;
};

// Both lengths must be at least 1; ScalePage raises its sizes to that before calling.
AxisWeights Weights(int out, int in) {
  AxisWeights a;
  a.start.resize(static_cast<std::size_t>(out));
  a.weights.resize(static_cast<std::size_t>(out));
  if (out >= in) {
    // Enlarging: the page pixel under the image pixel's centre.
    for (int i = 0; i < out; ++i) {
      // Doubling both sides keeps the half-pixel centre in whole numbers: from 640 to 1280, image
      // pixel 3 gives 7 × 640 / 2560, page pixel 1. At equal lengths each pixel maps to itself.
      a.start[static_cast<std::size_t>(i)] = static_cast<int>((2LL * i + 1) * in / (2LL * out));
      a.weights[static_cast<std::size_t>(i)] = {1};
    }
    return a;
  }
  // Reducing: image pixel i spans [i × in, (i + 1) × in) and page pixel j spans
  // [j × out, (j + 1) × out), both in units of 1 / (in × out) of the page.
  a.total = in;
  for (int i = 0; i < out; ++i) {
    const long long lo = static_cast<long long>(i) * in, hi = lo + in;
    const int first = static_cast<int>(lo / out);
    a.start[static_cast<std::size_t>(i)] = first;
    std::vector<int>& w = a.weights[static_cast<std::size_t>(i)];
    // The overlap of the two spans is the weight. Reducing 3 pixels to 2 gives image pixel 0 the
    // weights 2 and 1 from page pixel 0, and image pixel 1 the weights 1 and 2 from page pixel 1;
    // both add up to 3.
    for (int j = first; j < in && static_cast<long long>(j) * out < hi; ++j) {
      const long long from = std::max(lo, static_cast<long long>(j) * out);
      const long long to = std::min(hi, static_cast<long long>(j + 1) * out);
      w.push_back(static_cast<int>(to - from));
    }
  }
  return a;
}

// The plain colours come first, so an entry number below 16 is the colour itself. The steps follow
// colour by colour from dark to bright, the order MixEntry has to match, and all entry numbers
// must fit in a byte.
std::vector<Rgb> MixPalette() {
  std::vector<Rgb> palette(PcPalette().begin(), PcPalette().end());
  for (int c = 1; c < 16; ++c) {
    const Rgb& p = PcPalette()[static_cast<std::size_t>(c)];
    for (int step = 1; step < kMixSteps; ++step) {
      const auto part = [step](int v) {
        return static_cast<std::uint8_t>((v * step + kMixSteps / 2) / kMixSteps);
      };
      palette.push_back({part(p.r), part(p.g), part(p.b)});
    }
  }
  return palette;
}

// The nearest palette entry to a colour, remembered per colour.
class NearestEntry {
 public:
  explicit NearestEntry(const std::vector<Rgb>& palette) : palette_(palette) {}
  std::uint8_t operator()(int r, int g, int b) {
    // One key per colour only while each channel is within 0 to 255, which a weighted mean of
    // palette colours keeps to.
    const int key = r << 16 | g << 8 | b;
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    std::size_t best = 0;
    long long bestDistance = -1;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      const long long dr = palette_[i].r - r, dg = palette_[i].g - g, db = palette_[i].b - b;
      const long long d = dr * dr + dg * dg + db * db;
      // On equal distance the earlier entry stays, so a plain colour wins over a mixed one.
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    const auto entry = static_cast<std::uint8_t>(best);
    known_.emplace(key, entry);
    return entry;
  }

 private:
  // Held by reference: the palette must outlive this object and stay unchanged, or the remembered
  // entries go stale.
  const std::vector<Rgb>& palette_;
  std::unordered_map<int, std::uint8_t> known_;
};

}  // namespace

IndexedImage ScalePage(const GraphicsPage& page, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  const AxisWeights ax = Weights(width, GraphicsPage::kWidth);
  const AxisWeights ay = Weights(height, GraphicsPage::kHeight);
  // A total above 1 marks an axis that shrinks; one such axis is enough to need mixed colours.
  const bool mixing = ax.total > 1 || ay.total > 1;
  image.palette = mixing ? MixPalette() : std::vector<Rgb>(PcPalette().begin(), PcPalette().end());
  NearestEntry nearest(image.palette);
  const long long total = static_cast<long long>(ax.total) * ay.total;
  const std::uint8_t* pixels = page.Pixels().data();

  if (!mixing) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row =
          pixels +
          static_cast<std::size_t>(ay.start[static_cast<std::size_t>(y)]) * GraphicsPage::kWidth;
      std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width;
      for (int x = 0; x < width; ++x) out[x] = row[ax.start[static_cast<std::size_t>(x)]] & 15;
    }
    return image;
  }

  for (int y = 0; y < height; ++y) {
    const int sy0 = ay.start[static_cast<std::size_t>(y)];
    const std::vector<int>& wy = ay.weights[static_cast<std::size_t>(y)];
    std::uint8_t* out = image.pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const int sx0 = ax.start[static_cast<std::size_t>(x)];
      const std::vector<int>& wx = ax.weights[static_cast<std::size_t>(x)];
      // The covered colours with their weights; mostly one or two.
      std::array<int, 16> colours;
      // Left unset: only the first n slots are valid, and a weight is zeroed when its slot is
      // taken. Masking with 15 keeps n within 16.
      std::array<long long, 16> weight;
      int n = 0;
      for (std::size_t j = 0; j < wy.size(); ++j) {
        const std::uint8_t* row =
            pixels + static_cast<std::size_t>(sy0 + static_cast<int>(j)) * GraphicsPage::kWidth +
            sx0;
        for (std::size_t i = 0; i < wx.size(); ++i) {
          const int c = row[i] & 15;
          const long long w = static_cast<long long>(wx[i]) * wy[j];
          int k = 0;
          while (k < n && colours[static_cast<std::size_t>(k)] != c) ++k;
          if (k == n) {
            colours[static_cast<std::size_t>(n)] = c;
            weight[static_cast<std::size_t>(n++)] = 0;
          }
          weight[static_cast<std::size_t>(k)] += w;
        }
      }
      if (n == 1) {
        out[x] = static_cast<std::uint8_t>(colours[0]);
        continue;
      }
      // Black with one other colour is just a darker step of that colour, so the entry follows
      // from its share without a search.
      if (n == 2 && (colours[0] == 0 || colours[1] == 0)) {
        const int k = colours[0] == 0 ? 1 : 0;
        const int c = colours[static_cast<std::size_t>(k)];
        // Rounded to the nearest step: a share under half a step becomes plain black, and one
        // within half a step of full becomes the plain colour.
        const int step =
            static_cast<int>((weight[static_cast<std::size_t>(k)] * kMixSteps + total / 2) / total);
        out[x] = static_cast<std::uint8_t>(step <= 0           ? 0
                                           : step >= kMixSteps ? c
                                                               : MixEntry(c, step));
        continue;
      }
      long long r = 0, g = 0, b = 0;
      for (int k = 0; k < n; ++k) {
        const Rgb& p = PcPalette()[static_cast<std::size_t>(colours[static_cast<std::size_t>(k)])];
        r += p.r * weight[static_cast<std::size_t>(k)];
        g += p.g * weight[static_cast<std::size_t>(k)];
        b += p.b * weight[static_cast<std::size_t>(k)];
      }
      // Adding half the total rounds each mean: a channel of 255 with weight 1 of 3 and black for
      // the rest gives 256 / 3, 85.
      out[x] = nearest(static_cast<int>((r + total / 2) / total),
                       static_cast<int>((g + total / 2) / total),
                       static_cast<int>((b + total / 2) / total));
    }
  }
  return image;
}

IndexedImage WithBlackRowsBelow(IndexedImage image, int height) {
  if (height <= image.height) return image;
  // Rows are stored from the top down, so growing the array leaves the picture in place and adds
  // rows of entry 0, black, beneath it.
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(height), 0);
  image.height = height;
  return image;
}

}  // namespace zelvora
