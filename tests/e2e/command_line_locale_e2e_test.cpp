// The command line's texts as the user's terminal shows them: in a Latin-1 locale its own bytes
// (CSV, TSV and JSON stay UTF-8), in UTF-8 and C as UTF-8, and no bold where the terminal has none.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "e2e/tmux_session.h"
#include "support/command.h"

namespace zelvora::testing {
namespace {

// A working folder with two calculations that differ in the price: A.DAT and B.DAT.
std::filesystem::path FolderWithTwoCalculations(const std::string& name) {
  const auto dir = MakeWorkingFolder(name);
  const auto example = SourceDir() / "data" / "TOMPRENA.DAT";
  std::filesystem::copy_file(example, dir / "A.DAT");
  std::ifstream in(example, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t price = text.find("\r\n") + 2;
  text.replace(price, text.find("\r\n", price) - price, " 12.9 ");
  std::ofstream(dir / "B.DAT", std::ios::binary) << text;
  return dir;
}

TEST(CommandLineLocaleE2e, TextsInTheLocalesCharacterSetDataInUtf8) {
  const auto locales = MakeWorkingFolder("cli-locales");
  const std::string make = "localedef -i de_DE -f ISO-8859-1 '" +
                           (locales / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make de_DE.ISO-8859-1";
  const auto dir = FolderWithTwoCalculations("cli-latin1");
  const std::string program = "'" + ProgramPath().string() + "'";
  struct Case {
    const char* lang;
    std::string arguments;  // the program's, with redirections
    std::string wanted;     // in what it wrote
  };
  const std::string latin1 = "LOCPATH='" + locales.string() + "' LANG=de_DE.ISO-8859-1";
  const std::string utf8 = "LANG=de_DE.UTF-8";
  const Case cases[] = {
      // Texts: the help, a usage error, the aligned table, compare, grid's table.
      {"latin1", "--help",
       " \xfc"
       "ber ssh starten Sie es mit"},
      {"latin1", "table --csv --tsv A.DAT 2>&1",
       "zelvora: --csv und --tsv schlie\xdf"
       "en einander aus\n"},
      {"latin1", "table A.DAT",
       "Var.Herstellst\xfc"
       "ckkosten"},
      {"latin1", "compare A.DAT B.DAT",
       "Var.Herstellst\xfc"
       "ckkosten"},
      {"latin1", "grid A.DAT --rows Verkaufsauflage=1000..2000/1000 --cols Ladenpreis=14..16/2",
       "Verkaufsauflage \\ Ladenpreis"},
      // Data: UTF-8 whatever the locale.
      {"latin1", "table --csv A.DAT",
       "Var.Herstellst\xc3\xbc"
       "ckkosten"},
      {"latin1", "table --tsv A.DAT",
       "Var.Herstellst\xc3\xbc"
       "ckkosten"},
      {"latin1", "table --german A.DAT",
       "\xef\xbb\xbf"
       "Datei;"},
      {"latin1", "table --json A.DAT",
       "Var.Herstellst\xc3\xbc"
       "ckkosten"},
      // UTF-8 and C as they always were.
      {"utf8", "--help",
       " \xc3\xbc"
       "ber ssh starten Sie es mit"},
      {"utf8", "table A.DAT",
       "Var.Herstellst\xc3\xbc"
       "ckkosten"},
      {"C", "--help",
       " \xc3\xbc"
       "ber ssh starten Sie es mit"},
      {"C", "compare A.DAT B.DAT",
       "Var.Herstellst\xc3\xbc"
       "ckkosten"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + ": " + c.arguments);
    const std::string lang = std::string(c.lang) == "latin1" ? latin1
                             : std::string(c.lang) == "utf8" ? utf8
                                                             : "LANG=C";
    const testing::CommandResult run =
        testing::RunCommand("cd '" + dir.string() + "' && LC_ALL= LC_CTYPE= " + lang + " " +
                            program + " " + c.arguments + " </dev/null");
    EXPECT_NE(run.output.find(c.wanted), std::string::npos) << run.output;
    if (std::string(c.lang) == "latin1" && c.wanted.find("\xc3") == std::string::npos &&
        c.wanted.find("\xef") == std::string::npos) {
      // No UTF-8 anywhere: no lead byte of a two- or three-byte character.
      EXPECT_EQ(run.output.find_first_of("\xc3\xe2"), std::string::npos) << run.output;
    }
  }
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(locales);
}

// Standard output of a command run on a pseudo-terminal (script), as bytes.
std::string OnATerminal(const std::string& command, const std::filesystem::path& dir) {
  const std::string line = "cd '" + dir.string() + "' && script -qec \"" + command +
                           "\" /dev/null </dev/null 2>/dev/null";
  std::string out;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

TEST(CommandLineLocaleE2e, NoBoldWhereTheTerminalHasNone) {
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script";
  const auto dir = FolderWithTwoCalculations("cli-dumb");
  const std::string compare = "'" + ProgramPath().string() + "' compare A.DAT B.DAT";
  const std::string grid = "'" + ProgramPath().string() +
                           "' grid A.DAT --rows Verkaufsauflage=1000..5000/1000"
                           " --cols Ladenpreis=14..24/2";
  EXPECT_NE(OnATerminal("TERM=xterm-256color " + compare, dir).find("\x1b[1m"), std::string::npos);
  // dumb, unset, a terminal without bold (vt52), one terminfo does not know.
  for (const char* term : {"TERM=dumb", "TERM=", "TERM=vt52", "TERM=no-such-terminal"}) {
    SCOPED_TRACE(term);
    const std::string plain = OnATerminal(std::string(term) + " " + compare, dir);
    EXPECT_EQ(plain.find('\x1b'), std::string::npos) << plain;
    EXPECT_NE(plain.find("Ladenpreis"), std::string::npos) << plain;
    EXPECT_NE(plain.find("  *"), std::string::npos) << plain;
    const std::string table = OnATerminal(std::string(term) + " " + grid, dir);
    EXPECT_EQ(table.find('\x1b'), std::string::npos) << table;
    EXPECT_NE(table.find('*'), std::string::npos) << table;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
