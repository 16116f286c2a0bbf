#include "pdf/internal/pdf_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "base/program_end.h"

namespace zelvora {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

bool HasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) return true;
  }
  return false;
}

// The best match of fontconfig for a font, if it is of that family and its file can be read.
// fontconfig always answers with some font; another family does not count.
Pattern MatchFont(const char* family, int weight) {
  Pattern wanted(FcPatternCreate());
  if (!wanted) return nullptr;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern font(FcFontMatch(nullptr, wanted.get(), &result));
  if (!font || !HasFamily(font.get(), family)) return nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch ||
      ::access(reinterpret_cast<const char*>(file), R_OK) != 0) {
    return nullptr;
  }
  return font;
}

Pattern MatchReportFont() {
  return MatchFont(kReportFontFamily, FC_WEIGHT_REGULAR);
}

cairo_font_face_t* LoadFontFace(const char* family, int weight) {
  Pattern font = MatchFont(family, weight);
  if (!font) {
    throw PlatformFailure{
        FailureNumber::FileNotFound, "finding the font " + std::string(family),
        std::string(family) + " not found by fontconfig (Debian package fonts-dejavu-core)"};
  }
  // The face holds its own reference to the pattern.
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(font.get());
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    throw PlatformFailure{FailureNumber::FileNotFound, "loading the font " + std::string(family),
                          "cairo could not load " + std::string(family)};
  }
  return face;
}

}  // namespace

cairo_font_face_t* ReportFontFace() {
  // Looked up once: fontconfig's start takes longer than a whole report. A failed look-up is
  // tried again on the next call.
  static cairo_font_face_t* const face = LoadFontFace(kReportFontFamily, FC_WEIGHT_REGULAR);
  return face;
}

cairo_font_face_t* PresentationFontFace(bool bold) {
  static cairo_font_face_t* const regular =
      LoadFontFace(kPresentationFontFamily, FC_WEIGHT_REGULAR);
  static cairo_font_face_t* const heavy = LoadFontFace(kPresentationFontFamily, FC_WEIGHT_BOLD);
  return bold ? heavy : regular;
}

std::string ReportFontFile() {
  Pattern font = MatchReportFont();
  FcChar8* file = nullptr;
  if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(file);
}

}  // namespace zelvora
