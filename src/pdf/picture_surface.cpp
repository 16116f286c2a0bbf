/*
 * Runs one drawing callback on a cairo surface and returns the encoded file as a string.
 * RenderPicture picks the surface for the format, Draw paints the white ground before the
 * callback, and cairo passes the encoded bytes to AppendPictureBytes. A PNG is encoded in a step
 * of its own after drawing, while a PDF or SVG is complete once its surface is finished. A bad
 * cairo status at a check becomes a PlatformFailure.
 */
#include "pdf/picture_surface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>
#include <memory>

#include "base/program_end.h"

namespace zelvora {
namespace {

struct PictureSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct PictureContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, PictureSurfaceDeleter>;

[[noreturn]] void PictureFailed(cairo_status_t status) {
  throw PlatformFailure{FailureNumber::DeviceIoError, "making the picture",
                        cairo_status_to_string(status)};
}

void Check(cairo_surface_t* surface) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    PictureFailed(cairo_surface_status(surface));
  }
}

// closure is the std::string to fill; cairo may deliver the file in many pieces, so they are
// appended.
cairo_status_t AppendPictureBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Draw(cairo_surface_t* surface, double width, double height,
          const std::function<void(cairo_t*)>& draw) {
  std::unique_ptr<cairo_t, PictureContextDeleter> context(cairo_create(surface));
  cairo_t* cr = context.get();
  // An image surface starts out black and a vector page has no ground, so white goes down first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  draw(cr);
  cairo_show_page(cr);
  // A cairo context keeps its first error, so one check here covers the calls above, those inside
  // draw included.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) PictureFailed(cairo_status(cr));
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (ext == ".png") return PictureFormat::kPng;
  if (ext == ".pdf") return PictureFormat::kPdf;
  if (ext == ".svg") return PictureFormat::kSvg;
  return std::nullopt;
}

std::string RenderPicture(PictureFormat format, double width, double height,
                          const std::function<void(cairo_t*)>& draw) {
  // Declared before the surface, so it outlives it: cairo may still write here while the surface
  // is destroyed.
  std::string bytes;
  if (format == PictureFormat::kPng) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width),
                                               static_cast<int>(height)));
    Check(surface.get());
    Draw(surface.get(), width, height, draw);
    cairo_surface_flush(surface.get());
    const cairo_status_t status =
        cairo_surface_write_to_png_stream(surface.get(), AppendPictureBytes, &bytes);
    if (status != CAIRO_STATUS_SUCCESS) PictureFailed(status);
    return bytes;
  }
  Surface surface(
      format == PictureFormat::kPdf
          ? cairo_pdf_surface_create_for_stream(AppendPictureBytes, &bytes, width, height)
          : cairo_svg_surface_create_for_stream(AppendPictureBytes, &bytes, width, height));
  Check(surface.get());
  if (format == PictureFormat::kPdf) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "ZELVORA");
  } else {
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
  }
  Draw(surface.get(), width, height, draw);
  // Finishing writes the rest of the stream; without it the returned bytes would lack the end of
  // the file.
  cairo_surface_finish(surface.get());
  Check(surface.get());
  return bytes;
}

}  // namespace zelvora
