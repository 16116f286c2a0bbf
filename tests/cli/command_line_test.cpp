// The command line as a whole: help, version, usage errors and the exit statuses.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/help_texts.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::RunCli;

TEST(CommandLine, HelpAndVersion) {
  for (const char* flag : {"-h", "--help"}) {
    const auto german = RunCli({flag});
    EXPECT_EQ(german.status, 0);
    EXPECT_EQ(german.out, HelpText("zelvora", true));
    EXPECT_EQ(german.err, "");
    EXPECT_EQ(RunCli({flag}, false).out, HelpText("zelvora", false));
  }
  EXPECT_EQ(HelpText("zelvora", true).rfind("Aufruf: zelvora ", 0), 0u);
  EXPECT_NE(HelpText("zelvora", true).find("F10 sichern und beenden"), std::string::npos);
  EXPECT_NE(HelpText("zelvora", true).find("ssh -t RECHNER zelvora"), std::string::npos);
  EXPECT_EQ(HelpText("zelvora", false).rfind("usage: zelvora ", 0), 0u);
  for (const char* command : {"table", "compare", "report", "graph", "grid", "import"}) {
    for (const char* flag : {"-h", "--help"}) {
      const auto run = RunCli({command, flag});
      EXPECT_EQ(run.status, 0) << command;
      EXPECT_EQ(run.out, HelpText(command, true)) << command;
      EXPECT_EQ(RunCli({command, flag}, false).out, HelpText(command, false)) << command;
    }
    EXPECT_EQ(HelpText(command, true).rfind(std::string("Aufruf: zelvora ") + command, 0), 0u);
    EXPECT_EQ(HelpText(command, false).rfind(std::string("usage: zelvora ") + command, 0), 0u);
  }
  for (const char* flag : {"-V", "--version"}) {
    const auto run = RunCli({flag});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "zelvora 1.0.0\n");
  }
}

TEST(CommandLine, UsageErrorsGiveStatusTwoAndAHint) {
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::string png = folder.Path("g.png");
  struct Case {
    std::vector<std::string> arguments;
    const char* hint;
  };
  const Case cases[] = {
      {{"-x"}, "zelvora --help"},
      {{"datei.dat"}, "zelvora --help"},
      {{"--verbose"}, "zelvora --help"},
      {{"table"}, "zelvora table --help"},
      {{"table", "--csv", "--json", a}, "zelvora table --help"},
      {{"table", "--tsv", "--csv", a}, "zelvora table --help"},
      {{"table", "--german", "--json", a}, "zelvora table --help"},
      {{"table", "--xml", a}, "zelvora table --help"},
      {{"compare", a}, "zelvora compare --help"},
      {{"report"}, "zelvora report --help"},
      {{"report", a, "--out"}, "zelvora report --help"},
      {{"graph", a, "--scale", "G", "--out", png}, "zelvora graph --help"},
      {{"graph", a, "--axis", "X", "--scale", "G", "--out", png}, "zelvora graph --help"},
      {{"graph", a, "--axis", "L", "--scale", "T", "--out", png}, "zelvora graph --help"},
      {{"graph", a, "--axis", "L", "--scale", "G"}, "zelvora graph --help"},
      {{"graph", a, "--axis", "L", "--scale", "G", "--setting", "0", "--out", png},
       "zelvora graph --help"},
      {{"graph", a, "--axis", "L", "--scale", "G", "--setting", "10", "--out", png},
       "zelvora graph --help"},
      {{"graph", a, "--axis", "L", "--scale", "G", "--setting", "2.5", "--out", png},
       "zelvora graph --help"},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    std::string shown;
    for (const auto& s : c.arguments) shown += s + " ";
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("zelvora: ", 0), 0u) << shown;
    EXPECT_TRUE(run.err.ends_with(std::string("\nHilfe: ") + c.hint + "\n")) << shown << run.err;
    EXPECT_FALSE(std::filesystem::exists(png)) << shown;
  }
  EXPECT_EQ(RunCli({"compare", a}).err,
            "zelvora: compare braucht mindestens zwei Dateien\nHilfe: zelvora compare --help\n");
  EXPECT_TRUE(RunCli({"-x"}, false).err.ends_with("\nhelp: zelvora --help\n"));
  EXPECT_EQ(RunCli({"datei.dat"}).err,
            "zelvora: unbekannter Befehl datei.dat\nHilfe: zelvora --help\n");
  EXPECT_EQ(RunCli({"tabel", a}, false).err,
            "zelvora: unknown command tabel\nhelp: zelvora --help\n");
}

TEST(CommandLine, ExitStatusesOfTheSubcommands) {
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::string b = folder.Write("B.DAT", testing::ExampleB()).string();
  const std::string bad = folder.WriteRaw("BAD.DAT", "x\r\n").string();
  const std::string out = folder.Path("out");
  std::filesystem::create_directory(out);
  const std::string shipped = testing::ShippedExample().string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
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
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& s : c.arguments) shown += s + " ";
    const auto run = RunCli(c.arguments);
    EXPECT_EQ(run.status, c.status) << shown << run.err;
    EXPECT_EQ(run.err.empty(), c.status == 0) << shown << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(out + "/c.png"));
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
  std::filesystem::create_symlink("../victim.txt", out / "TOMPRENA.DRK");
  std::filesystem::create_symlink("../victim.txt", out / "graph.png");
  EXPECT_EQ(RunCli({"report", shipped, "--out", out.string()}).status, 0);
  EXPECT_EQ(RunCli({"graph", shipped, "--axis", "V", "--scale", "G", "--out",
                    (out / "graph.png").string()})
                .status,
            0);
  EXPECT_EQ(testing::ReadBytes(folder.dir.path() / "victim.txt"), "unverändert");
  EXPECT_FALSE(std::filesystem::is_symlink(out / "TOMPRENA.DRK"));
  EXPECT_EQ(testing::ReadBytes(out / "TOMPRENA.DRK").size(), 22447u);
  EXPECT_EQ(testing::NamesIn(out), (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.PDF",
                                                             "TOMPRENA.TXT", "graph.png"}));

  // A read-only TOMPRENA.TXT: the failure names it, and neither file is written.
  const auto locked = folder.dir.path() / "locked";
  std::filesystem::create_directory(locked);
  testing::WriteBytes(locked / "TOMPRENA.TXT", "alt");
  std::filesystem::permissions(locked / "TOMPRENA.TXT", std::filesystem::perms::owner_read);
  const auto refused = RunCli({"report", shipped, "--out", locked.string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "zelvora: " + (locked / "TOMPRENA.TXT").string() +
                " kann nicht geschrieben werden (Fehler-Nr. 70 - Permission denied)\n");
  EXPECT_EQ(testing::NamesIn(locked), std::vector<std::string>{"TOMPRENA.TXT"});
  EXPECT_EQ(testing::ReadBytes(locked / "TOMPRENA.TXT"), "alt");

  // No calculation read at all: no table either, not even its header.
  const auto none = RunCli({"table", "--csv", folder.Path("NONE.DAT")});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
}

TEST(CommandLine, TheLocaleChoosesTheLanguage) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool german;
  };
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
    EXPECT_EQ(GermanLocale(), c.german) << (c.lang ? c.lang : "-");
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
}

}  // namespace
}  // namespace zelvora
