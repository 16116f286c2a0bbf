// The command line as a whole: help, version, usage errors and the exit statuses.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/help_texts.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::RunCli;

// Drives the command line inside the test process through RunCli and compares exit status, output
// and error text with exact strings. A good run and a help request give 0, a file, folder, data or
// target that fails gives 1, and a command line that is wrong in itself gives 2. RunCli answers in
// German unless its second argument is false, so a call without it checks the German text. Tests
// that need files build their own CliFolder, while the locale test works on the environment of the
// process and asks GermanLocale directly.
TEST(CommandLine, HelpAndVersion) {
  for (const char* flag : {"-h", "--help"}) {
    const auto german = RunCli({flag});
    EXPECT_EQ(german.status, 0);
    EXPECT_EQ(german.out, HelpText("zelvora", true));
    EXPECT_EQ(german.err, "");
    EXPECT_EQ(RunCli({flag}, false).out, HelpText("zelvora", false));
  }
  // rfind with position 0 can match at the very start only, so this is a test for a prefix: it
  // gives 0 when the help begins with the usage line and npos otherwise.
  EXPECT_EQ(HelpText("zelvora", true).rfind("Aufruf: zelvora ", 0), 0u);
  // The comparisons above take HelpText on both sides and would hold for whatever wording it has.
  // The literals from here on pin passages of the text itself.
  EXPECT_NE(HelpText("zelvora", true).find("F10 sichern und beenden"), std::string::npos);
  EXPECT_NE(HelpText("zelvora", true).find("ssh -t RECHNER zelvora"), std::string::npos);
  // The smallest window that works: the form scrolls in 24 rows.
  EXPECT_NE(HelpText("zelvora", true).find("80 Spalten und 24 Zeilen\n"), std::string::npos);
  EXPECT_NE(HelpText("zelvora", false).find("80 columns and 24 rows ("), std::string::npos);
  EXPECT_EQ(HelpText("zelvora", false).rfind("usage: zelvora ", 0), 0u);
  // The commands are listed by hand, so a further subcommand is covered only once its name stands
  // here.
  for (const char* command :
       {"table", "compare", "report", "graph", "grid", "import", "sensitivity", "solve"}) {
    for (const char* flag : {"-h", "--help"}) {
      const auto run = RunCli({command, flag});
      EXPECT_EQ(run.status, 0) << command;
      EXPECT_EQ(run.out, HelpText(command, true)) << command;
      EXPECT_EQ(RunCli({command, flag}, false).out, HelpText(command, false)) << command;
    }
    // That the output equals HelpText does not show that the text belongs to this command; a usage
    // line with the command's name in it does.
    EXPECT_EQ(HelpText(command, true).rfind(std::string("Aufruf: zelvora ") + command, 0), 0u);
    EXPECT_EQ(HelpText(command, false).rfind(std::string("usage: zelvora ") + command, 0), 0u);
  }
  for (const char* flag : {"-V", "--version"}) {
    const auto run = RunCli({flag});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "zelvora 1.0.0\n");
  }
}

// The help of a command as the option table makes it: usage line wrapped, options aligned with
// their continuation lines, the help flag last.
TEST(CommandLine, CommandHelpComesFromTheOptionTable) {
  // The whole text is compared, so the layout counts too. The usage line goes on at column 22,
  // below DATEI, and the descriptions start at column 18, the width of "  --setting 1..9  ". The
  // --out entry is wider than that, so its description begins on the next line.
  EXPECT_EQ(RunCli({"graph", "--help"}).out,
            "Aufruf: zelvora graph DATEI --axis L|V --scale G|S [--db] [--setting 1..9]\n"
            "                      --out DATEI.png|.pdf|.svg\n"
            "\n"
            "Schreibt die Grafik, die das Programm nach dem Laden der DATEI mit F7 (mit --db:\n"
            "F3) und diesen Antworten zeigt, als PNG-Datei: dieselben Pixel wie TOMPRENA.PNG;\n"
            "als PDF- oder SVG-Datei die Grafik als Vektorgrafik wie auf der Grafikseite von\n"
            "TOMPRENA.PDF (F8). Das Format sagt die Endung von --out. Reichen die Daten für\n"
            "die gewählte Grafik nicht, steht die Meldung des Programms auf der\n"
            "Fehlerausgabe; Exit-Status 1.\n"
            "\n"
            "  --axis L|V      L(adenpreis) oder V(erkaufsauflage) auf der X-Achse\n"
            "  --scale G|S     G(esamtkosten) oder S(tückkosten)\n"
            "  --db            die DB-Grafik (F3) statt der Grafik (F7)\n"
            "  --setting 1..9  die Grafikeinstellung (Bild auf/ab), sonst 1\n"
            "  --out DATEI.png|.pdf|.svg\n"
            "                  die Bilddatei: .png mit denselben Pixeln wie F7, .pdf oder .svg\n"
            "                  die Grafik als Vektorgrafik wie auf der Grafikseite von F8\n"
            "  -h, --help      diese Hilfe\n"
            "\n"
            "Beispiele:\n"
            "  zelvora graph ROMAN.DAT --axis V --scale G --setting 4 --out roman.png\n"
            "  zelvora graph ROMAN.DAT --axis L --scale G --out roman-grafik.pdf\n");
  const std::string table = RunCli({"table", "--help"}, false).out;
  // Only the first line is compared, its line break included. Should there be no line break, npos
  // + 1 wraps to 0, the cut is empty and the check fails.
  EXPECT_EQ(table.substr(0, table.find('\n') + 1),
            "usage: zelvora table [--csv | --tsv | --json] [--german] [--details]\n");
  // The line break in front ties the match to the start of a line. Descriptions begin at column 14
  // here, since "  -h, --help  " is the widest entry, and the continuation line is indented by the
  // same 14.
  EXPECT_NE(table.find("\n  --json      JSON: for each calculation Datei, Titel, Eingaben, "
                       "Ergebnisse and\n              the 20 detail items"),
            std::string::npos)
      << table;
  // The closing text follows the help flag directly, which shows that no option is listed after
  // it.
  EXPECT_NE(table.find("\n  -h, --help  this help\nWithout an option"), std::string::npos);
  const std::string program = RunCli({"--help"}).out;
  // The match runs from the heading to the empty line after graph, so a command added, dropped,
  // renamed or moved breaks it. The names are padded to the longest one, sensitivity.
  EXPECT_NE(program.find(
                "Befehle:\n"
                "  table        Tabelle vieler Kalkulationen als Text, CSV, TSV oder JSON\n"
                "  grid         ein Ergebnis über zwei Eingaben, als Tabelle oder Bild\n"
                "  sensitivity  welche Eingabe ein Ergebnis am meisten bewegt\n"
                "  solve        welcher Wert einer Eingabe ein Ziel erreicht\n"
                "  import       Kalkulationsdateien aus einer Tabelle von table\n"
                "  compare      Kalkulationen nebeneinander, Unterschiede markiert\n"
                "  report       TOMPRENA.DRK, TOMPRENA.TXT und TOMPRENA.PDF wie mit F8\n"
                "  graph        eine Grafik wie mit F3 oder F7 als PNG-, PDF- oder SVG-Datei\n\n"),
            std::string::npos)
      << program;
}

// Each command line runs in both languages and must give status 2, an empty output and exactly two
// lines on the error output: the message and the hint where to find help.
TEST(CommandLine, UsageErrorsGiveStatusTwoAndAHint) {
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  // No run may create this file. The graph rows pass it as their output, so that a graph drawn
  // before the arguments are fully checked would be noticed.
  const std::string png = folder.Path("g.png");
  // The command field is the one the hint points to; "zelvora" stands for the program itself,
  // where no subcommand was recognised.
  struct Case {
    std::vector<std::string> arguments;
    std::string command;
    std::string german;
    std::string english;
  };
  // Complete but for --out, so that a row made from it goes wrong only by what it adds, or by the
  // missing --out when used as it is.
  const std::vector<std::string> graph{"graph", a, "--axis", "L", "--scale", "G"};
  // Works on a copy of graph, so the rows do not affect one another.
  const auto graphWith = [&](std::vector<std::string> more) {
    std::vector<std::string> arguments = graph;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  // Messages do not keep the typed order: --german --json is reported as --json and --german, and
  // --xml --yaml as --yaml --xml. The last row gives --axis twice, L and then a bad value; the bad
  // value is what gets reported, while two valid --setting values are reported as a repetition.
  const Case cases[] = {
      {{"-x"}, "zelvora", "ein Befehl fehlt", "A subcommand is required"},
      {{"datei.dat"}, "zelvora", "unbekannter Befehl datei.dat", "unknown command datei.dat"},
      {{"--verbose"}, "zelvora", "ein Befehl fehlt", "A subcommand is required"},
      {{"table"}, "table", "PFAD fehlt", "PATH is required"},
      {{"table", "--csv", "--json", a},
       "table",
       "--csv und --json schließen einander aus",
       "--csv excludes --json"},
      {{"table", "--tsv", "--csv", a},
       "table",
       "--csv und --tsv schließen einander aus",
       "--csv excludes --tsv"},
      {{"table", "--german", "--json", a},
       "table",
       "--json und --german schließen einander aus",
       "--json excludes --german"},
      {{"table", "--xml", a},
       "table",
       "unerwartetes Argument: --xml",
       "The following argument was not expected: --xml"},
      {{"table", "--xml", "--yaml", a},
       "table",
       "unerwartete Argumente: --yaml --xml",
       "The following arguments were not expected: --yaml --xml"},
      {{"compare", a},
       "compare",
       "compare braucht mindestens zwei Dateien",
       "compare needs at least two files"},
      // A mistyped option is named even where a required argument is missing too.
      {{"table", "--xml"},
       "table",
       "unerwartetes Argument: --xml",
       "The following argument was not expected: --xml"},
      {{"grid", a, "--bogus"},
       "grid",
       "unerwartetes Argument: --bogus",
       "The following argument was not expected: --bogus"},
      {{"compare"}, "compare", "DATEI fehlt", "FILE is required"},
      {{"report"}, "report", "DATEI fehlt", "FILE is required"},
      {{"report", a, "--out"},
       "report",
       "--out braucht einen Wert",
       "--out: 1 required TEXT missing"},
      {{"report", a, a},
       "report",
       "unerwartetes Argument: " + a,
       "The following argument was not expected: " + a},
      {{"graph", a, "--scale", "G", "--out", png}, "graph", "--axis fehlt", "--axis is required"},
      {graphWith({"--out"}), "graph", "--out braucht einen Wert", "--out: 1 required TEXT missing"},
      {{"graph", a, "--axis", "X", "--scale", "G", "--out", png},
       "graph",
       "--axis: X ist weder L noch V",
       "--axis: X is neither L nor V"},
      {{"graph", a, "--axis", "L", "--scale", "T", "--out", png},
       "graph",
       "--scale: T ist weder G noch S",
       "--scale: T is neither G nor S"},
      {graph, "graph", "--out fehlt", "--out is required"},
      {graphWith({"--setting", "0", "--out", png}), "graph",
       "--setting: 0 ist keine Grafikeinstellung 1 bis 9",
       "--setting: 0 is not a graph setting 1 to 9"},
      {graphWith({"--setting", "10", "--out", png}), "graph",
       "--setting: 10 ist keine Grafikeinstellung 1 bis 9",
       "--setting: 10 is not a graph setting 1 to 9"},
      {graphWith({"--setting", "2.5", "--out", png}), "graph",
       "--setting: 2.5 ist keine Grafikeinstellung 1 bis 9",
       "--setting: 2.5 is not a graph setting 1 to 9"},
      {graphWith({"--setting", "2", "--setting", "3", "--out", png}), "graph",
       "--setting steht mehr als einmal", "--setting: At Most 1 required but received 2"},
      // What the command line was given is named with its control characters escaped.
      {{"table", "--x\x1b]0;x\x07", a},
       "table",
       "unerwartetes Argument: --x\\x1b]0;x\\x07",
       "The following argument was not expected: --x\\x1b]0;x\\x07"},
      {{"da\rtei.dat"},
       "zelvora",
       "unbekannter Befehl da\\rtei.dat",
       "unknown command da\\rtei.dat"},
      {graphWith({"--axis", "\x1b[2J", "--out", png}), "graph",
       "--axis: \\x1b[2J ist weder L noch V", "--axis: \\x1b[2J is neither L nor V"},
  };
  for (const Case& c : cases) {
    // The arguments joined by spaces, which tells in a failure message which row it was.
    std::string shown;
    for (const auto& s : c.arguments) shown += s + " ";
    for (const bool german : {true, false}) {
      const auto run = RunCli(c.arguments, german);
      EXPECT_EQ(run.status, 2) << shown;
      EXPECT_EQ(run.out, "") << shown;
      const std::string hint =
          std::string(german ? "Hilfe: " : "help: ") +
          (c.command == "zelvora" ? "zelvora --help" : "zelvora " + c.command + " --help");
      // Equality with the whole error output, not a search in it, so one more line or a second
      // message fails the test.
      EXPECT_EQ(run.err, "zelvora: " + (german ? c.german : c.english) + "\n" + hint + "\n")
          << shown;
      EXPECT_FALSE(std::filesystem::exists(png)) << shown;
    }
  }
}

// Runs each subcommand listed here with good and bad input and checks the status first, then the
// files left behind, then the wording of some failures.
TEST(CommandLine, ExitStatusesOfTheSubcommands) {
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::string b = folder.Write("B.DAT", testing::ExampleB()).string();
  // One short line of text, which the commands must refuse as a calculation.
  const std::string bad = folder.WriteRaw("BAD.DAT", "x\r\n").string();
  const std::string out = folder.Path("out");
  // Has to be made beforehand: the commands do not create the output folder, and the rows with a
  // missing one expect status 1.
  std::filesystem::create_directory(out);
  // The graph rows that should succeed need this file, because example A lacks the data for a
  // graph and gives status 1 below.
  const std::string shipped = testing::ShippedExample().string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  // One unreadable file among good ones is enough for status 1. Axis and scale are taken in lower
  // case too, and the ending .SVG in upper case. An unknown ending such as .jpg is a usage error,
  // 2, whereas a missing folder is a failure of the run, 1. Likewise a target out of reach gives 1
  // and a missing --target gives 2.
  const Case cases[] = {
      {{"table", a, b}, 0},
      {{"table", a, bad}, 1},
      {{"table", folder.Path("NONE.DAT")}, 1},
      {{"compare", a, b}, 0},
      {{"compare", a, bad}, 1},
      {{"report", a, "--out", out}, 0},
      {{"report", bad, "--out", out}, 1},
      {{"report", a, "--out", folder.Path("no/such/folder")}, 1},
      {{"graph", shipped, "--axis", "L", "--scale", "G", "--out", out + "/a.png"}, 0},
      {{"graph", shipped, "--axis", "v", "--scale", "s", "--db", "--setting", "9", "--out",
        out + "/b.png"},
       0},
      {{"graph", bad, "--axis", "L", "--scale", "G", "--out", out + "/c.png"}, 1},
      {{"graph", a, "--axis", "L", "--scale", "G", "--out", out + "/c.png"}, 1},
      {{"graph", shipped, "--axis", "L", "--scale", "G", "--out", folder.Path("no/such.png")}, 1},
      {{"graph", shipped, "--axis", "L", "--scale", "G", "--out", out + "/d.pdf"}, 0},
      {{"graph", shipped, "--axis", "V", "--scale", "S", "--out", out + "/e.SVG"}, 0},
      {{"graph", shipped, "--axis", "L", "--scale", "G", "--out", out + "/f.jpg"}, 2},
      {{"sensitivity", shipped}, 0},
      {{"sensitivity", bad}, 1},
      {{"solve", shipped, "--for", "Ladenpreis", "--target", "Gewinn=0"}, 0},
      {{"solve", shipped, "--for", "Ladenpreis", "--target", "Gewinn=1e12"}, 1},
      {{"solve", shipped, "--for", "Ladenpreis"}, 2},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& s : c.arguments) shown += s + " ";
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << shown << run.err;
    // Holds in both directions: a failure must say something, and a success must leave the error
    // output empty, so a mere warning would fail here as well.
    EXPECT_EQ(run.err.empty(), c.status == 0) << shown << run.err;
  }
  // Two rows name c.png, one with an unreadable calculation and one with too little data; neither
  // may leave a file, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(out + "/c.png"));
  EXPECT_FALSE(std::filesystem::exists(out + "/f.jpg"));
  // The graph's file: PNG bytes only under a .png name, the vector graph under .pdf and .svg.
  EXPECT_EQ(testing::ReadBytes(out + "/a.png").substr(1, 3), "PNG");
  EXPECT_EQ(testing::ReadBytes(out + "/d.pdf").substr(0, 5), "%PDF-");
  // Searched for rather than expected at the start, since an XML declaration may come before the
  // svg element.
  EXPECT_NE(testing::ReadBytes(out + "/e.SVG").find("<svg"), std::string::npos);
  EXPECT_EQ(RunCli({"graph", shipped, "--axis", "L", "--scale", "G", "--out", "f.jpg"}).err,
            "zelvora: --out: f.jpg ist keine PNG-, PDF- oder SVG-Datei (.png, .pdf oder .svg)\n"
            "Hilfe: zelvora graph --help\n");
  EXPECT_EQ(RunCli({"graph", shipped, "--axis", "L", "--scale", "G", "--out", "f.jpg"}, false).err,
            "zelvora: --out: f.jpg is no PNG, PDF or SVG file (.png, .pdf or .svg)\n"
            "help: zelvora graph --help\n");
  EXPECT_EQ(RunCli({"solve", shipped, "--for", "Ladenpreis"}).err,
            "zelvora: --target fehlt\nHilfe: zelvora solve --help\n");
  // A missing folder for the output is named as such, before anything is written.
  const std::string missing = folder.Path("no/such/folder");
  EXPECT_EQ(RunCli({"report", a, "--out", missing}).err,
            "zelvora: Ordner " + missing + " nicht gefunden\n");
  // The path exists but is a file, which gets a message of its own instead of the one for a
  // missing folder.
  EXPECT_EQ(RunCli({"report", a, "--out", a}).err, "zelvora: " + a + " ist kein Ordner\n");
  // For graph the message names the folder that would hold the picture, here "no", and not the
  // path of the picture.
  EXPECT_EQ(
      RunCli({"graph", shipped, "--axis", "L", "--scale", "G", "--out", folder.Path("no/such.png")})
          .err,
      "zelvora: Ordner " + folder.Path("no") + " nicht gefunden\n");
  EXPECT_EQ(RunCli({"graph", a, "--axis", "L", "--scale", "G", "--out", out + "/c.png"}).err,
            "zelvora: " + a + ": Daten für Grafik nicht ausreichend!\n");
}

TEST(CommandLine, FilesAreReplacedWholeAndLinksNotFollowed) {
  CliFolder folder;
  const std::string shipped = testing::ShippedExample().string();
  // A link in the report's place is replaced; the file it points to stays as it was.
  const auto out = folder.dir.path() / "out";
  std::filesystem::create_directory(out);
  testing::WriteBytes(folder.dir.path() / "victim.txt", "unverändert");
  // A relative link target is resolved from the folder of the link, so ../victim.txt seen from out
  // is the file written above.
  std::filesystem::create_symlink("../victim.txt", out / "TOMPRENA.DRK");
  std::filesystem::create_symlink("../victim.txt", out / "graph.png");
  EXPECT_EQ(RunCli({"report", shipped, "--out", out.string()}).status, 0);
  EXPECT_EQ(RunCli({"graph", shipped, "--axis", "V", "--scale", "G", "--out",
                    (out / "graph.png").string()})
                .status,
            0);
  EXPECT_EQ(testing::ReadBytes(folder.dir.path() / "victim.txt"), "unverändert");
  // is_symlink looks at the entry itself and does not follow it, so a link still in place would be
  // found here.
  EXPECT_FALSE(std::filesystem::is_symlink(out / "TOMPRENA.DRK"));
  // The full size of the report for the shipped example; a change to the report's layout or to
  // that example changes this number.
  EXPECT_EQ(testing::ReadBytes(out / "TOMPRENA.DRK").size(), 22447u);
  // The complete list of names also shows that no temporary file is left in the folder.
  EXPECT_EQ(testing::NamesIn(out), (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.PDF",
                                                             "TOMPRENA.TXT", "graph.png"}));

  // A read-only TOMPRENA.TXT: the failure names it, and neither file is written.
  const auto locked = folder.dir.path() / "locked";
  std::filesystem::create_directory(locked);
  testing::WriteBytes(locked / "TOMPRENA.TXT", "alt");
  // Replaces all permission bits, leaving the owner's right to read. The folder itself stays
  // writable, and on POSIX a rename over the file needs no more than that, so the refusal has to
  // come from the file's own permissions.
  std::filesystem::permissions(locked / "TOMPRENA.TXT", std::filesystem::perms::owner_read);
  const auto refused = RunCli({"report", shipped, "--out", locked.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "zelvora: " + (locked / "TOMPRENA.TXT").string() +
                " kann nicht geschrieben werden (Fehler-Nr. 70 - Permission denied)\n");
  // A report written in part would show up here as a further name beside TOMPRENA.TXT.
  EXPECT_EQ(testing::NamesIn(locked), std::vector<std::string>{"TOMPRENA.TXT"});
  EXPECT_EQ(testing::ReadBytes(locked / "TOMPRENA.TXT"), "alt");

  // No calculation read at all: no table either, not even its header.
  const auto none = RunCli({"table", "--csv", folder.Path("NONE.DAT")});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
}

// Sets the three variables anew for each row, so no row depends on the one before. They belong to
// the whole process, and tests that run later in it find them unset.
TEST(CommandLine, TheLocaleChoosesTheLanguage) {
  // A null pointer means the variable is not set, which is different from an empty string.
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool german;
  };
  // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value counts as not set: with
  // two empty ones, fr_FR in LANG decides and gives English. No variable at all, C and POSIX give
  // German, as does any de locale listed; the other languages give English.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},
      {nullptr, nullptr, "de_DE.UTF-8", true},
      {nullptr, nullptr, "en_US.UTF-8", false},
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, "en_GB", "de_DE.UTF-8", false},
      {"de_AT.UTF-8", "en_GB", "en_US", true},
      {"", "", "fr_FR", false},
      {nullptr, nullptr, "POSIX", true},
  };
  // setenv needs a string, so null takes the way of removing the variable. The final 1 lets it
  // overwrite a value from an earlier row.
  const auto set = [](const char* name, const char* value) {
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  };
  for (const Case& c : cases) {
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    // The message names LANG alone. de_DE.UTF-8 stands in two rows, which the expected value
    // printed with it tells apart.
    EXPECT_EQ(GermanLocale(), c.german) << (c.lang ? c.lang : "-");
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
}

}  // namespace
}  // namespace zelvora
