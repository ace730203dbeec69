// The command line: our options answered before any window, Qt's own let through with their values,
// and everything else refused with a one-line reason.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using app::ParseCommandLine;
using app::TCommandLine;
using TAction = TCommandLine::TAction;

namespace {

struct TCase {
  std::vector<std::string_view> Arguments;
  TAction Action;
  std::string Error;
  std::string ExportFile = "";
};

const TCase Cases[] = {
    {{}, TAction::Run, ""},
    {{"--help"}, TAction::Help, ""},
    {{"-h"}, TAction::Help, ""},
    {{"--version"}, TAction::Version, ""},
    {{"-v"}, TAction::Version, ""},
    // The first of them answers, whatever follows.
    {{"--version", "--help"}, TAction::Version, ""},
    {{"--help", "--no-such-thing"}, TAction::Help, ""},
    {{"-platform", "offscreen", "--help"}, TAction::Help, ""},
    // Qt's options, with one dash or two, their values apart or after '=' where Qt reads them so.
    {{"-platform", "xcb", "-style", "Fusion", "-reverse"}, TAction::Run, ""},
    {{"--platform", "wayland", "--reverse"}, TAction::Run, ""},
    {{"-style=Fusion", "-stylesheet=look.qss", "-widgetcount"}, TAction::Run, ""},
    {{"-display", ":1", "-geometry", "600x400+10+10", "-qwindowtitle", "Drill"}, TAction::Run, ""},
    // A value that looks like an option is still the value.
    {{"-qwindowtitle", "--help"}, TAction::Run, ""},
    {{"--no-such-thing"}, TAction::Refuse, "unknown option '--no-such-thing' (see --help)"},
    {{"-x"}, TAction::Refuse, "unknown option '-x' (see --help)"},
    {{"--"}, TAction::Refuse, "unknown option '--' (see --help)"},
    {{"-platform=xcb"}, TAction::Refuse, "unknown option '-platform=xcb' (see --help)"},
    {{"-reverse=yes"}, TAction::Refuse, "unknown option '-reverse=yes' (see --help)"},
    {{"--help=all"}, TAction::Refuse, "option '--help' takes no value (see --help)"},
    {{"-platform"}, TAction::Refuse, "option '-platform' needs a value (see --help)"},
    {{"-reverse", "-style"}, TAction::Refuse, "option '-style' needs a value (see --help)"},
    {{"results.dat"}, TAction::Refuse, "unexpected argument 'results.dat' (see --help)"},
    {{"-"}, TAction::Refuse, "unexpected argument '-' (see --help)"},
    {{""}, TAction::Refuse, "unexpected argument '' (see --help)"},
    // The export takes its file as the next argument or after '=', "-" for standard output, and
    // reads on: a wrong argument after it is still refused, and --help still answers.
    {{"--export-results", "out.csv"}, TAction::ExportResults, "", "out.csv"},
    {{"--export-results=out.csv"}, TAction::ExportResults, "", "out.csv"},
    {{"--export-results", "-"}, TAction::ExportResults, "", "-"},
    {{"--export-results", "--help"}, TAction::ExportResults, "", "--help"},
    {{"-platform", "offscreen", "--export-results", "a b.csv"}, TAction::ExportResults, "", "a b.csv"},
    {{"--export-results", "out.csv", "--help"}, TAction::Help, "", "out.csv"},
    {{"--export-results", "out.csv", "--bogus"}, TAction::Refuse, "unknown option '--bogus' (see --help)"},
    {{"--export-results", "out.csv", "more.csv"}, TAction::Refuse, "unexpected argument 'more.csv' (see --help)"},
    {{"--export-results"}, TAction::Refuse, "option '--export-results' needs a value (see --help)"},
    {{"--export-results="}, TAction::Refuse, "option '--export-results' needs a value (see --help)"},
    {{"--export-results", ""}, TAction::Refuse, "option '--export-results' needs a value (see --help)"},
    {{"--export-results", "a.csv", "--export-results", "b.csv"},
     TAction::Refuse,
     "option '--export-results' given twice (see --help)"},
    // The answers' export reads its file the same way; one export at a time.
    {{"--export-answers", "answers.csv"}, TAction::ExportAnswers, "", "answers.csv"},
    {{"--export-answers=-"}, TAction::ExportAnswers, "", "-"},
    {{"--export-answers"}, TAction::Refuse, "option '--export-answers' needs a value (see --help)"},
    {{"--export-results", "a.csv", "--export-answers", "b.csv"},
     TAction::Refuse,
     "option '--export-answers' given twice (see --help)"},
    {{"--export-class", "class.csv"}, TAction::ExportClass, "", "class.csv"},
    {{"--export-class"}, TAction::Refuse, "option '--export-class' needs a value (see --help)"},
};

TEST(CommandLine, AnswersLetsThroughOrRefusesEachArgument) {
  for (const TCase& c : Cases) {
    std::string shown = "arguments:";
    for (const std::string_view argument : c.Arguments) {
      shown += " [";
      shown += argument;
      shown += ']';
    }
    SCOPED_TRACE(shown);
    const TCommandLine command = ParseCommandLine(c.Arguments);
    EXPECT_EQ(command.Action, c.Action);
    EXPECT_EQ(command.Error, c.Error);
    EXPECT_EQ(command.ExportFile, c.ExportFile);
  }
}

TEST(CommandLine, ReadsArgvAfterTheProgramName) {
  EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"--version", "--help"}).Action, TAction::Help);
  EXPECT_EQ(ParseCommandLine(std::vector<std::string>{"element-tarvin"}).Action, TAction::Run);
  EXPECT_EQ(ParseCommandLine(std::vector<std::string>{}).Action, TAction::Run);
}

TEST(CommandLine, VersionAndUsageTexts) {
  EXPECT_EQ(app::VersionText(), "element-tarvin 1.0.0\n");
  const std::string usage = app::UsageText();
  EXPECT_TRUE(usage.starts_with("Usage: element-tarvin [OPTION]...\n"));
  EXPECT_NE(usage.find("--help"), std::string::npos);
  EXPECT_NE(usage.find("--version"), std::string::npos);
  EXPECT_NE(usage.find("--export-results FILE"), std::string::npos);
  EXPECT_NE(usage.find("--export-answers FILE"), std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

} // namespace
