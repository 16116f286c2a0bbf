// The font of the printed report: DejaVu Sans Mono, found through fontconfig when first needed
// and kept for the run. It has a glyph for every character of code page 437.
#pragma once

#include <cairo.h>

#include <string>

namespace zelvora {

inline constexpr const char* kReportFontFamily = "DejaVu Sans Mono";
// The font of the pictures for presentations (heat map, tornado chart).
inline constexpr const char* kPresentationFontFamily = "DejaVu Sans";

// The cairo font face of the report font. Throws a PlatformFailure 53 (file not found) that
// names the font and its Debian package when fontconfig does not know it.
cairo_font_face_t* ReportFontFace();

// The presentation font, regular or bold; throws as ReportFontFace.
cairo_font_face_t* PresentationFontFace(bool bold);

// The file fontconfig gives for the report font, or "" when there is none.
std::string ReportFontFile();

}  // namespace zelvora
