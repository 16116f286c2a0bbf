#include "png/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <new>
#include <vector>

namespace zelvora {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// Packs one page row into 4-bit palette indices, two pixels a byte, the left one in the high
// nibble.
void PackRow(const std::uint8_t* pixels, std::vector<png_byte>& row) {
  for (int x = 0; x < GraphicsPage::kWidth; x += 2) {
    row[static_cast<std::size_t>(x / 2)] =
        static_cast<png_byte>(((pixels[x] & 15) << 4) | (pixels[x + 1] & 15));
  }
}

// Writes the whole image; false when libpng reported an error (it longjmps back here).
bool WriteImage(png_structp png, png_infop info, const GraphicsPage& page, std::string& out,
                std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, GraphicsPage::kWidth, GraphicsPage::kHeight, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = PcPalette()[i].r;
    palette[i].green = PcPalette()[i].g;
    palette[i].blue = PcPalette()[i].b;
  }
  png_set_PLTE(png, info, palette, 16);
  // The page is a few flat colours: unfiltered rows and zlib's fastest level with run-length
  // matching cost a fraction of the default and the file stays a few kilobytes.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_FILTERED);
  png_write_info(png, info);
  const std::uint8_t* pixels = page.Pixels().data();
  for (int y = 0; y < GraphicsPage::kHeight; ++y) {
    PackRow(pixels + static_cast<std::size_t>(y) * GraphicsPage::kWidth, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

// The same for a palette image: 4 bits a pixel for up to 16 colours, else 8. Rows are not
// filtered (a palette image gains little from it) and compressed fast: the image goes to the
// terminal at once.
bool WriteIndexed(png_structp png, png_infop info, const IndexedImage& image, std::string& out,
                  std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  const bool nibbles = image.palette.size() <= 16;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), nibbles ? 4 : 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  std::vector<png_color> palette;
  for (const Rgb& c : image.palette) palette.push_back({c.r, c.g, c.b});
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* pixels = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
    if (!nibbles) {
      png_write_row(png, pixels);
      continue;
    }
    for (int x = 0; x < image.width; x += 2) {
      const int right = x + 1 < image.width ? pixels[x + 1] & 15 : 0;
      row[static_cast<std::size_t>(x / 2)] = static_cast<png_byte>((pixels[x] & 15) << 4 | right);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

// Runs write(png, info, out) on a fresh libpng write struct and returns what it wrote.
template <class Write>
std::string Encode(Write write) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) throw std::bad_alloc();
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::bad_alloc();
  }
  const bool ok = write(png, info, out);
  png_destroy_write_struct(&png, &info);
  if (!ok) throw std::bad_alloc();
  return out;
}

}  // namespace

std::string EncodePng(const IndexedImage& image) {
  std::vector<png_byte> row(static_cast<std::size_t>(image.width + 1) / 2);
  return Encode([&](png_structp png, png_infop info, std::string& out) {
    return WriteIndexed(png, info, image, out, row);
  });
}

std::string EncodePng(const GraphicsPage& page) {
  std::vector<png_byte> row(GraphicsPage::kWidth / 2);
  return Encode([&](png_structp png, png_infop info, std::string& out) {
    return WriteImage(png, info, page, out, row);
  });
}

}  // namespace zelvora
