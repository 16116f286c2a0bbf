// The texts the program shows to tell the user something: prompts, hints, warnings and failure
// messages on the two function-key rows, on the title row and in the help area, and the rows of
// the screens that end the program. UTF-8 literals; convert them with Cp437() before showing.
//
// A "#" stands for the part that changes from case to case (a failure number, a list entry, the
// graph kind); Fill() puts it in. kMessages lists every text, so that a test can check that the
// help text explains each of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelvora {

// File name dialog (F5, F10).
inline constexpr std::string_view kFileNamePrompt = "ESC=Abbruch, Dateiname OHNE '.DAT':";
inline constexpr std::string_view kIllegalFileName = "Illegaler Dateiname ";
inline constexpr std::string_view kNotSaved = "Fehler-Nr. # - nicht gesichert!";

// Title selection and loading (F6).
inline constexpr std::string_view kTitleSelectionHint =
    "Titel mit Pfeil- und Bild-Tasten auswählen und mit F10 bestätigen!";
inline constexpr std::string_view kNoCalculationFile = "Warnung: Keine Tomprenarechnungsdatei!";
inline constexpr std::string_view kNoMatchingNames =
    "Keine passenden Namen mit Maske ????????.dat gefunden!";
inline constexpr std::string_view kAllFilesDeleted =
    "Wahrscheinlich alle DAT-Dateien inkl. TOMPRENA.DAT gelöscht";
inline constexpr std::string_view kDirectoryUnreadable = "Verzeichnis kann nicht gelesen werden";
inline constexpr std::string_view kFileUnreadable = "# kann nicht gelesen werden";
inline constexpr std::string_view kNotLoaded = "Fehler-Nr. # - nicht geladen!";
inline constexpr std::string_view kWrongCalculationFile = "# ist eine falsche Kalkulationsdatei";
inline constexpr std::string_view kOnlyCalculationFiles =
    "Unterverzeichnis darf nur DAT-Dateien für Kalkulation enthalten";
// Row 33 under the title selection hint while the calculation on the form is not saved.
inline constexpr std::string_view kUnsavedReplaced =
    "Ungesicherte Änderungen werden ersetzt - ESC=zurück ohne Laden";

// The emergency copy ZELVORA.SAV found at start.
inline constexpr std::string_view kRestorePrompt =
    "Ungesicherte Kalkulation gefunden - wiederherstellen (J/N)? ";
inline constexpr std::string_view kDiscardPrompt =
    "Ungesicherte Kalkulation endgültig löschen (J/N)? ";
// Row 33 under both: the copy's file name, when it was written, then its title.
inline constexpr std::string_view kCopyWritten = "# vom #: ";
// Under "Auf Wiedersehen" when F10 and Esc left a changed calculation unsaved: the copy's name.
inline constexpr std::string_view kCopyKeptAtEnd =
    "Ungesicherte Kalkulation bleibt in # für den nächsten Start";

// Detail items editor (Tab).
inline constexpr std::string_view kDetailItemsHint =
    "Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10 Dateneingabe beenden";
// The same where the terminal keeps F10 for its menu.
inline constexpr std::string_view kDetailItemsHintAlt0 =
    "Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10/Alt-0 beenden";

// Report (F8).
inline constexpr std::string_view kWindowsTextWritten =
    "Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt! ";
inline constexpr std::string_view kNoReport = "Fehler-Nr. # - kein Drucktext!";
// Row 33 under kWindowsTextWritten: the report files are written, the print is not.
inline constexpr std::string_view kPrintNotWritten =
    "TOMPRENA.PDF nicht geschrieben (Fehler-Nr. #)!";
inline constexpr std::string_view kPrintNotWrittenOldApart =
    "TOMPRENA.PDF nicht geschrieben (Fehler-Nr. #), alte heißt TOMPRALT.PDF";
inline constexpr std::string_view kPrintNotWrittenOldStale =
    "TOMPRENA.PDF nicht geschrieben (Fehler-Nr. #), alte ist veraltet!";

// Graphs (F3, F7). The warning names the graph kind that lacks data.
inline constexpr std::string_view kGraphDataLacking = "Daten für Grafik nicht ausreichend! ";
inline constexpr std::string_view kGraphKindLacking = "Warnung: Daten für #nicht ausreichend ";
inline constexpr std::string_view kPriceGraph = "LP-Grafik ";
inline constexpr std::string_view kQuantityGraph = "VA-Grafik ";
inline constexpr std::string_view kGraphAxisPrompt = "L(adenpreis)   V(erkaufsauflage)  L/V:";
inline constexpr std::string_view kGraphShowKey = "        F10:  Grafik anzeigen";
inline constexpr std::string_view kGraphScalePrompt = "G(esamtkosten) S(tückkosten)      G/S:";
inline constexpr std::string_view kGraphEndKey = "        Esc:  Grafik beenden ";
inline constexpr std::string_view kGraphPngFailed = "Grafik-Datei TOMPRENA.PNG nicht geschrieben! ";

// At start, where the terminal keeps F1 or F10 for its own help and menu (GNOME Terminal), and
// Alt-T as well (xfce4-terminal), or F10 and Alt-T (LXTerminal).
inline constexpr std::string_view kAltForFunctionKeys =
    "Alt-1 wirkt wie F1, Alt-0 wie F10 (das Terminal behält F1/F10 für sich)";
inline constexpr std::string_view kAltForFunctionAndAltT =
    "Alt-1 wirkt wie F1, Alt-0 wie F10, Strg-K wie Alt-T (Terminal behält sie)";
inline constexpr std::string_view kAltForF10AndAltT =
    "Alt-0 wirkt wie F10, Strg-K wie Alt-T (das Terminal behält F10/Alt-T)";

// Help (F1).
inline constexpr std::string_view kHelpFileMissing = "Hilfe-Datei fehlt!";

// The screens that end the program: a failure, no graphics, and the end after F10.
inline constexpr std::string_view kFatalHeading = "Programmabbruch durch technischen Fehler";
inline constexpr std::string_view kFatalNumber = "Fehler-Nr. # ";
inline constexpr std::string_view kFatalKey = "Press any key to exit";
inline constexpr std::string_view kNoGraphics = "ZELVORA-Version NUR für VGA-Grafik";
inline constexpr std::string_view kGoodbye = "Auf Wiedersehen";

// The line editor called with unusable arguments (a fault of the program itself).
inline constexpr std::string_view kBadEditorCall =
    "Falsche Parameter beim Aufruf von BASFORMINPUT!";

// message with its "#" replaced by part.
inline std::string Fill(std::string_view message, std::string_view part) {
  std::string out(message);
  const std::size_t at = out.find('#');
  if (at != std::string::npos) out.replace(at, 1, part);
  return out;
}

struct MessageEntry {
  std::string_view name;
  std::string_view text;
};

inline constexpr std::array kMessages = {
    MessageEntry{"kFileNamePrompt", kFileNamePrompt},
    MessageEntry{"kIllegalFileName", kIllegalFileName},
    MessageEntry{"kNotSaved", kNotSaved},
    MessageEntry{"kTitleSelectionHint", kTitleSelectionHint},
    MessageEntry{"kNoCalculationFile", kNoCalculationFile},
    MessageEntry{"kNoMatchingNames", kNoMatchingNames},
    MessageEntry{"kAllFilesDeleted", kAllFilesDeleted},
    MessageEntry{"kDirectoryUnreadable", kDirectoryUnreadable},
    MessageEntry{"kFileUnreadable", kFileUnreadable},
    MessageEntry{"kNotLoaded", kNotLoaded},
    MessageEntry{"kWrongCalculationFile", kWrongCalculationFile},
    MessageEntry{"kOnlyCalculationFiles", kOnlyCalculationFiles},
    MessageEntry{"kUnsavedReplaced", kUnsavedReplaced},
    MessageEntry{"kRestorePrompt", kRestorePrompt},
    MessageEntry{"kDiscardPrompt", kDiscardPrompt},
    MessageEntry{"kCopyWritten", kCopyWritten},
    MessageEntry{"kCopyKeptAtEnd", kCopyKeptAtEnd},
    MessageEntry{"kDetailItemsHint", kDetailItemsHint},
    MessageEntry{"kDetailItemsHintAlt0", kDetailItemsHintAlt0},
    MessageEntry{"kWindowsTextWritten", kWindowsTextWritten},
    MessageEntry{"kNoReport", kNoReport},
    MessageEntry{"kPrintNotWritten", kPrintNotWritten},
    MessageEntry{"kPrintNotWrittenOldApart", kPrintNotWrittenOldApart},
    MessageEntry{"kPrintNotWrittenOldStale", kPrintNotWrittenOldStale},
    MessageEntry{"kGraphDataLacking", kGraphDataLacking},
    MessageEntry{"kGraphKindLacking", kGraphKindLacking},
    MessageEntry{"kPriceGraph", kPriceGraph},
    MessageEntry{"kQuantityGraph", kQuantityGraph},
    MessageEntry{"kGraphAxisPrompt", kGraphAxisPrompt},
    MessageEntry{"kGraphShowKey", kGraphShowKey},
    MessageEntry{"kGraphScalePrompt", kGraphScalePrompt},
    MessageEntry{"kGraphEndKey", kGraphEndKey},
    MessageEntry{"kGraphPngFailed", kGraphPngFailed},
    MessageEntry{"kAltForFunctionKeys", kAltForFunctionKeys},
    MessageEntry{"kAltForFunctionAndAltT", kAltForFunctionAndAltT},
    MessageEntry{"kAltForF10AndAltT", kAltForF10AndAltT},
    MessageEntry{"kHelpFileMissing", kHelpFileMissing},
    MessageEntry{"kFatalHeading", kFatalHeading},
    MessageEntry{"kFatalNumber", kFatalNumber},
    MessageEntry{"kFatalKey", kFatalKey},
    MessageEntry{"kNoGraphics", kNoGraphics},
    MessageEntry{"kGoodbye", kGoodbye},
    MessageEntry{"kBadEditorCall", kBadEditorCall},
};

}  // namespace zelvora
