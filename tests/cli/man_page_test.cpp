// The manual pages' command-line part as the build writes it from the option table.
#include "cli/man_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zelvora {
namespace {

// A line that begins with "." or "'" is a roff request: only the ones the writer means to use may
// stand there, so that a help text beginning with a dot cannot turn into one.
TEST(ManPage, EveryRequestIsOneTheWriterMeansAndTextIsEscaped) {
  const std::string requests[] = {".SS ", ".PP", ".TP", ".B ", ".BI ",
                                  ".br",  ".RS", ".nf", ".fi", ".RE"};
  for (const bool german : {true, false}) {
    std::istringstream lines(ManSynopsis(german) + ManCommands(german));
    std::string line;
    int subsections = 0;
    while (std::getline(lines, line)) {
      if (line.starts_with(".SS ")) ++subsections;
      if (!line.starts_with('.') && !line.starts_with('\'')) continue;
      bool known = false;
      for (const std::string& request : requests) known = known || line.starts_with(request);
      EXPECT_TRUE(known) << line;
    }
    EXPECT_GE(subsections, 6);
  }
  const std::string commands = ManCommands(false);
  EXPECT_NE(commands.find(".SS import\n"), std::string::npos);
  EXPECT_NE(commands.find(".BI \"\\-\\-out \" DIR\n"), std::string::npos);
  EXPECT_NE(commands.find("zelvora table \\-\\-german kalkulation/ > saison.csv\n"),
            std::string::npos);
}

TEST(ManPage, TheTemplateNeedsBothMarkers) {
  const std::string page =
      ManPageFromTemplate(".TH X\n.SH SYNOPSIS\n@SYNOPSIS@\n.SH C\n@COMMANDS@\n.SH END\n", true);
  EXPECT_TRUE(page.starts_with(".TH X\n.SH SYNOPSIS\n.br\n\\fBzelvora table\\fR"));
  EXPECT_TRUE(page.ends_with(".RE\n.SH END\n"));
  EXPECT_EQ(page.find("@SYNOPSIS@"), std::string::npos);
  EXPECT_EQ(page.find("@COMMANDS@"), std::string::npos);
  EXPECT_EQ(ManPageFromTemplate(".TH X\n@SYNOPSIS@\n", true), "");
}

}  // namespace
}  // namespace zelvora
