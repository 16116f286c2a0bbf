// solve: the value found against "table --set" at it and one step below it, against the closed
// form thresholds where they answer the same question, the messages and the grid's ends.
#include "cli/internal/solve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cli/cli_fixture.h"
#include "cli/internal/table_columns.h"
#include "cli/solve_command.h"

namespace zelvora {
namespace solve_test {

using testing::CliFolder;
using testing::RunCli;

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Solve(const std::string& file, const std::string& input, const std::string& target,
              bool german = false) {
  std::ostringstream out, err;
  CommandStreams io{out, err, false};
  const int status = RunSolve({file, input, target, german}, io);
  return {status, out.str(), err.str()};
}

// The result column of "table --csv --set NAME=VALUE FILE".
double TableSet(const std::string& file, const std::string& name, const std::string& value,
                const std::string& result) {
  const auto run =
      RunCli({"table", "--csv", "--columns", result, "--set", name + "=" + value, file});
  EXPECT_EQ(run.status, 0) << run.err;
  return std::stod(run.out.substr(run.out.find("\r\n") + 2));
}

double TableValue(const std::string& file, const std::string& column) {
  const auto run = RunCli({"table", "--csv", "--columns", column, file});
  EXPECT_EQ(run.status, 0) << run.err;
  return std::stod(run.out.substr(run.out.find("\r\n") + 2));
}

// The value one hundredth below a two-decimal text, as text.
std::string StepBelow(const std::string& value) {
  return ShortestNumber(static_cast<double>(std::llround(std::stod(value) * 100) - 1) / 100);
}

TEST(Solve, TheValueReachesTheTargetAndTheStepBelowDoesNot) {
  CliFolder folder;
  const std::string shipped = testing::ShippedExample().string();
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::string b = folder.Write("B.DAT", testing::ExampleB()).string();
  struct Case {
    std::string file;
    const char* input;
    const char* result;
    double target;
  };
  const Case cases[] = {
      {shipped, "Ladenpreis", "Gewinn", 0},
      {shipped, "Verkaufsauflage", "Gewinn", 5000},
      {shipped, "Rabattsatz", "Gewinn", 0},  // falls as the discount grows
      {shipped, "Ladenpreis", "Gewinnspanne", 12.5},
      {a, "Ladenpreis", "Gewinn", 0},
      {a, "Verkaufsauflage", "Gewinn", 0},
      {a, "Fixe Herstellkosten", "Gewinn", 1000},  // falls
      {b, "Ladenpreis", "Gewinn", 2500},           // the royalty guarantee binds below a price
      {b, "Honorarsatz/Lp (anr.)", "R7", -2000},   // falls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.input + " " + c.result + " " + std::to_string(c.target));
    const std::string target = std::string(c.result) + "=" + ShortestNumber(c.target);
    const Outcome run = Solve(c.file, c.input, target);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.back(), '\n');
    const std::string value = run.out.substr(0, run.out.size() - 1);
    const double atZero = TableSet(c.file, c.input, "0", c.result);
    const bool rising = atZero < c.target;
    const double at = TableSet(c.file, c.input, value, c.result);
    const double below = TableSet(c.file, c.input, StepBelow(value), c.result);
    EXPECT_TRUE(rising ? at >= c.target : at <= c.target) << value << ": " << at;
    EXPECT_TRUE(rising ? below < c.target : below > c.target) << value << ": " << below;
    // Two decimals at most.
    EXPECT_EQ(std::stod(value), static_cast<double>(std::llround(std::stod(value) * 100)) / 100);
  }
}

TEST(Solve, AgreesWithTheClosedFormThresholds) {
  // Mindest-Lp I is the price at which Gewinn is 0, Verkaufsauflage I the copies: the grid's
  // answer is the threshold rounded up to the next hundredth.
  const std::string shipped = testing::ShippedExample().string();
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  for (const std::string& file : {shipped, a}) {
    SCOPED_TRACE(file);
    const double price = TableValue(file, "Mindest-Lp I");
    const double copies = TableValue(file, "Verkaufsauflage I");
    ASSERT_GT(price, 0);
    EXPECT_EQ(Solve(file, "Ladenpreis", "Gewinn=0").out,
              ShortestNumber(std::ceil(price * 100) / 100) + "\n");
    EXPECT_EQ(Solve(file, "Verkaufsauflage", "Gewinn=0").out,
              ShortestNumber(std::ceil(copies * 100) / 100) + "\n");
  }
  EXPECT_EQ(Solve(a, "Ladenpreis", "Gewinn=0").out, "12.49\n");  // 12.4833
  EXPECT_EQ(Solve(a, "Ladenpreis", "Gewinn=0", true).out, "12,49\n");
}

TEST(Solve, TargetsAtTheEndsAndNowhere) {
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  // At 0 the result is the target already.
  EXPECT_EQ(Solve(a, "Ladenpreis", "Gewinn=-7000").out, "0\n");
  // Reached only at the last value of the grid, 999999.99.
  const double top = TableSet(a, "Fixe Herstellkosten", "999999.99", "Gewinn");
  EXPECT_EQ(Solve(a, "Fixe Herstellkosten", "Gewinn=" + ShortestNumber(top)).out, "999999.99\n");
  // Nowhere: the range and the result at its ends.
  const double high = TableSet(a, "Ladenpreis", "999999.99", "Gewinn");
  const Outcome none = Solve(a, "Ladenpreis", "Gewinn=1e12");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "zelvora: " + a +
                          ": Gewinn 1000000000000 wird mit Ladenpreis von 0 bis 999999.99 nicht "
                          "erreicht (Gewinn bei 0: -7000, bei 999999.99: " +
                          ShortestNumber(high) + ")\n");
  // The grid's last step is the last value the entry rule keeps.
  EXPECT_EQ(ClampEntryValue(SolveGridValue(kSolveLastStep)), 999999.99);
  EXPECT_EQ(ClampEntryValue(SolveGridValue(kSolveLastStep + 1)), 0);
}

TEST(Solve, UsageErrors) {
  CliFolder folder;
  const std::string a = folder.Write("A.DAT", testing::ExampleA()).string();
  struct Case {
    const char* input;
    const char* target;
    const char* message;
  };
  const Case cases[] = {
      {"Preis", "Gewinn=0", "zelvora: --for: Eingabe \"Preis\" gibt es nicht\n"},
      {"Ladenpreis", "Gewinn", "zelvora: --target \"Gewinn\" ist nicht ERGEBNIS=WERT\n"},
      {"Ladenpreis", "=5", "zelvora: --target \"=5\" ist nicht ERGEBNIS=WERT\n"},
      {"Ladenpreis", "Gewinn=viel", "zelvora: --target: \"viel\" ist keine Zahl\n"},
      // A control byte of an argument is named escaped, so that it cannot act on the terminal.
      {"Ladenpreis", "Gewinn=\x1b[2J", "zelvora: --target: \"\\x1b[2J\" ist keine Zahl\n"},
      {"Ladenpreis", "R99=0", "zelvora: --target: Ergebnis \"R99\" gibt es nicht\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Solve(a, c.input, c.target);
    EXPECT_EQ(run.status, 2) << c.target;
    EXPECT_EQ(run.err, c.message);
  }
  EXPECT_EQ(Solve(folder.Path("FEHLT.DAT"), "Ladenpreis", "Gewinn=0").status, 1);
}

}  // namespace solve_test
}  // namespace zelvora
