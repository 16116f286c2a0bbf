/*
 * Feeds a PNG held in memory to libpng and collects 8-bit RGB rows. DecodePng owns the libpng
 * structs and the row pointers, and Decode runs the read sequence on them. A libpng error jumps
 * back into Decode, which returns false, so cleanup happens in one place.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstring>

namespace zelvora::testing {
namespace {

struct Source {
  const std::string* bytes;
  std::size_t pos = 0;
};

void ReadFromString(png_structp png, png_bytep data, png_size_t length) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below never reads past the string.
  if (src->pos + length > src->bytes->size()) png_error(png, "truncated");
  std::memcpy(data, src->bytes->data() + src->pos, length);
  src->pos += length;
}

// The caller owns rows because a longjmp out of libpng would skip the destructor of a vector
// created here.
bool Decode(png_structp png, png_infop info, Source& src, RgbImage& image,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &src, ReadFromString);
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.bitDepth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  image.palette = type == PNG_COLOR_TYPE_PALETTE;
  if (image.palette) {
    png_colorp palette = nullptr;
    png_get_PLTE(png, info, &palette, &image.paletteSize);
  }
  // Size, depth and palette were read above, since these conversions change what libpng reports
  // after the update.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_read_update_info(png, info);
  // Three bytes a pixel: a width of 640 gives rows of 1920 bytes.
  image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
  rows.resize(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<std::size_t>(y)] =
        image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

RgbImage DecodePng(const std::string& bytes) {
  RgbImage image;
  Source src{&bytes};
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    image.error = "libpng could not start";
  } else {
    image.ok = Decode(png, info, src, image, rows);
    // Fields filled before the error keep their values, so check ok first.
    if (!image.ok) image.error = "not a readable PNG";
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace zelvora::testing
