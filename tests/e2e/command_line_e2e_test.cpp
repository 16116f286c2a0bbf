// The built program on the command line, run by a shell: help and version, usage errors, the
// message without a terminal, and a publisher's session with the four subcommands.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux_session.h"
#include "support/command.h"

namespace zelvora::testing {
namespace {

// Each test builds one shell command line, and the checks are made on what came back. The
// redirections written into that line decide which stream is captured. Most commands set the
// language with LANG after emptying LC_ALL, which would otherwise outrank it. Results that go to
// files are read back byte for byte after the shell has ended. Across the tests, status 0 stands
// for success, 1 for a run that failed and 2 for refused arguments.
struct Outcome {
  std::string output;
  int status = -1;
};

// Runs a shell command line and returns its standard output and exit status.
Outcome Shell(const std::string& command) {
  const testing::CommandResult run = testing::RunCommand(command);
  return {run.output, run.status};
}

// The quotes keep a path with blanks one word for the shell.
std::string Program() {
  return "'" + ProgramPath().string() + "'";
}

// Binary mode keeps CR LF, so sizes and signatures compare exactly. A file that cannot be opened
// gives "", which fails the caller's comparison instead of throwing.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CommandLineE2e, HelpVersionAndUsageErrors) {
  const Outcome german = Shell("LC_ALL= LANG=de_DE.UTF-8 " + Program() + " --help </dev/null");
  EXPECT_EQ(german.status, 0);
  // rfind with position 0 looks only at the start, so this is a prefix test.
  EXPECT_EQ(german.output.rfind("Aufruf: zelvora ", 0), 0u) << german.output;
  EXPECT_NE(german.output.find("F10 sichern und beenden"), std::string::npos);
  EXPECT_EQ(Shell("LC_ALL= LANG=de_DE.UTF-8 " + Program() + " -h </dev/null").output,
            german.output);
  const Outcome english = Shell("LC_ALL= LANG=en_US.UTF-8 " + Program() + " -h </dev/null");
  EXPECT_EQ(english.output.rfind("usage: zelvora ", 0), 0u) << english.output;
  EXPECT_NE(english.output.find("F10 save and end"), std::string::npos);
  // No language is set here: the version line has to be the same in whatever locale the tests run.
  for (const char* flag : {"-V", "--version"}) {
    const Outcome version = Shell(Program() + " " + flag + " </dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "zelvora 1.0.0\n");
  }
  const Outcome table = Shell("LC_ALL= LANG=de_DE.UTF-8 " + Program() + " table --help </dev/null");
  EXPECT_EQ(table.output.rfind(
                "Aufruf: zelvora table [--csv | --tsv | --json] [--german] [--details]\n", 0),
            0u);
  for (const char* arguments : {"-x", "datei.dat", "--verbose", "table", "graph x.dat"}) {
    const Outcome refused =
        Shell("LC_ALL= LANG=de_DE.UTF-8 " + Program() + " " + arguments + " </dev/null 2>&1");
    EXPECT_EQ(refused.status, 2) << arguments;
    EXPECT_EQ(refused.output.rfind("zelvora: ", 0), 0u) << refused.output;
    EXPECT_NE(refused.output.find("\nHilfe: zelvora "), std::string::npos) << refused.output;
  }
}

// An answer that cannot be written (a full disk, a closed standard output) is a failure, as for
// the commands.
TEST(CommandLineE2e, HelpAndVersionSayWhenTheyCannotBeWritten) {
  for (const char* arguments : {"--help", "-h", "table --help", "report --help", "--version"}) {
    for (const char* out : {">/dev/full", ">&-"}) {
      SCOPED_TRACE(std::string(arguments) + " " + out);
      // The order matters: 2>&1 first ties standard error to the captured stream, then only
      // standard output goes to the full device or is closed. The other way round the message
      // would be lost as well.
      const Outcome failed = Shell("LC_ALL= LANG=de_DE.UTF-8 " + Program() + " " + arguments +
                                   " </dev/null 2>&1 " + out);
      EXPECT_EQ(failed.output, "zelvora: Ausgabe kann nicht geschrieben werden\n");
      EXPECT_EQ(failed.status, 1);
    }
  }
}

TEST(CommandLineE2e, WithoutATerminalAHintOnStandardError) {
  const auto dir = MakeWorkingFolder("cli-notty");
  const Outcome run = Shell("cd '" + dir.string() + "' && LC_ALL= LANG=de_DE.UTF-8 " + Program() +
                            " </dev/null 2>err.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "ZELVORA-Version NUR für VGA-Grafik\n");
  EXPECT_EQ(FileText(dir / "err.txt"),
            "zelvora: Das Programm braucht ein Terminal (über ssh: ssh -t RECHNER zelvora).\n");
  // Here only standard error is captured: it takes over the captured stream before standard output
  // is sent to /dev/null.
  const Outcome english = Shell("cd '" + dir.string() + "' && LC_ALL= LANG=en_GB.UTF-8 " +
                                Program() + " </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(english.output,
            "zelvora: the program needs a terminal (over ssh: ssh -t HOST zelvora).\n");
  std::filesystem::remove_all(dir);
}

// The commands of the README, as a publisher types them.
TEST(CommandLineE2e, APublishersSessionInTheShell) {
  const auto dir = MakeWorkingFolder("cli-session");
  const std::string example = (SourceDir() / "data" / "TOMPRENA.DAT").string();
  std::filesystem::create_directory(dir / "kalkulation");
  std::filesystem::copy_file(example, dir / "kalkulation" / "ROMAN.DAT");
  // A paperback at 12.90 instead of 24.00.
  std::string paperback = FileText(example);
  // The price is the second line: it starts two bytes after the first CR LF and runs up to the
  // next one. The line end itself stays, so the new text may have another length.
  const std::size_t price = paperback.find("\r\n") + 2;
  paperback.replace(price, paperback.find("\r\n", price) - price, " 12.9 ");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // shell reads it.
  std::ofstream(dir / "kalkulation" / "TASCHENB.DAT", std::ios::binary) << paperback;
  std::ofstream(dir / "kalkulation" / "KAPUTT.DAT", std::ios::binary) << "kein Titel\r\n";

  const std::string script =
      "cd '" + dir.string() + "' && export LC_ALL= LANG=de_DE.UTF-8 Z=" + Program() +
      "\n"
      "$Z table --german kalkulation/ > saison.csv 2> fehler.txt; echo table $?\n"
      "$Z compare kalkulation/ROMAN.DAT kalkulation/TASCHENB.DAT > vergleich.txt; "
      "echo compare $?\n"
      "mkdir berichte && $Z report kalkulation/ROMAN.DAT --out berichte; echo report $?\n"
      "$Z graph kalkulation/ROMAN.DAT --axis V --scale G --setting 4 --out roman.png; "
      "echo graph $?\n"
      "$Z graph kalkulation/KAPUTT.DAT --axis V --scale G --out kaputt.png 2>/dev/null; "
      "echo graph $?\n";
  // The quoted EOF keeps the outer shell from expanding $Z and $?; the inner sh does that. The
  // script must end with a newline so that EOF stands alone on its line.
  const Outcome run = Shell("sh -c \"$(cat <<'EOF'\n" + script + "EOF\n)\"");
  // KAPUTT.DAT makes table end with 1 although the other rows are written. compare gives 0 even
  // when the calculations differ.
  EXPECT_EQ(run.output, "table 1\ncompare 0\nreport 0\ngraph 0\ngraph 1\n");

  const std::string csv = FileText(dir / "saison.csv");
  // The literal is split after \xBF because D and a are hex digits and would be read into the
  // escape.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF"
                      "Datei;Titel;Ladenpreis;Verkaufsauflage;",
                      0),
            0u);
  EXPECT_NE(csv.find("\r\nkalkulation/ROMAN.DAT;Beispiel: Roman, gebunden, 320 Seiten;24;3000;"),
            std::string::npos);
  EXPECT_NE(csv.find("\r\nkalkulation/TASCHENB.DAT;Beispiel: Roman, gebunden, 320 Seiten;12,9;"),
            std::string::npos);
  EXPECT_EQ(FileText(dir / "fehler.txt"),
            "zelvora: kalkulation/KAPUTT.DAT ist eine falsche Kalkulationsdatei\n");
  // Right-aligned numbers: 15 + 5 = 20 columns, then 14 + 5 = 19 and 13 + 6 = 19; the difference
  // is 12.90 - 24.00 = -11.10.
  EXPECT_NE(FileText(dir / "vergleich.txt")
                .find("Ladenpreis............." + std::string(15, ' ') + "24.00" +
                      std::string(14, ' ') + "12.90" + std::string(13, ' ') + "-11.10  *\n"),
            std::string::npos);
  EXPECT_EQ(FileText(dir / "berichte" / "TOMPRENA.DRK").size(), 22447u);
  EXPECT_EQ(FileText(dir / "berichte" / "TOMPRENA.TXT").size(), 22461u);
  EXPECT_EQ(FileText(dir / "roman.png").rfind("\x89PNG\r\n\x1a\n", 0), 0u);
  // A graph that fails must not leave a picture behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(dir / "kaputt.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
