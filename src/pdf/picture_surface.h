// Pictures drawn with cairo into the bytes of a PNG, PDF or SVG file: the same drawing on a
// pixel surface or on a vector page.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zelvora {

enum class PictureFormat { kPng, kPdf, kSvg };

// The format a file name asks for by its extension (".png", ".pdf", ".svg", either case), or
// none.
std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& file);

// The bytes of a picture width × height (pixels for PNG, points for PDF and SVG) on white, drawn
// by draw with the origin at the top left. Throws a PlatformFailure when cairo fails.
std::string RenderPicture(PictureFormat format, double width, double height,
                          const std::function<void(cairo_t*)>& draw);

}  // namespace zelvora
