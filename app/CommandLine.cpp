#include "CommandLine.h"

#include <algorithm>

namespace app {

namespace {

using TAction = TCommandLine::TAction;

// One of our own options: its long and short spelling, whether a value follows it (as the next
// argument or after '='), and what it does to the command line. A new option is one more line here
// and, when it carries a value such as a file name, one more field in TCommandLine.
struct TOption {
  std::string_view Long;
  std::string_view Short;
  bool TakesValue;
  void (*Apply)(TCommandLine& command, std::string_view value);
};

const TOption OurOptions[] = {
    {"--help", "-h", false, [](TCommandLine& command, std::string_view) { command.Action = TAction::Help; }},
    {"--version", "-v", false, [](TCommandLine& command, std::string_view) { command.Action = TAction::Version; }},
    {"--export-results", "", true,
     [](TCommandLine& command, std::string_view file) {
       command.Action = TAction::ExportResults;
       command.ExportFile = file;
     }},
    {"--export-answers", "", true,
     [](TCommandLine& command, std::string_view file) {
       command.Action = TAction::ExportAnswers;
       command.ExportFile = file;
     }},
    {"--export-class", "", true,
     [](TCommandLine& command, std::string_view file) {
       command.Action = TAction::ExportClass;
       command.ExportFile = file;
     }},
};

// The options Qt reads itself, named without their dash (Qt takes one or two), and whether a value
// follows: those of the application object, of its widgets and of the X11 platform.
struct TQtOption {
  std::string_view Name;
  bool TakesValue;
  // Qt also reads the value after '=' in the same argument.
  bool JoinedValue;
};

const TQtOption QtOptions[] = {
    {"platform", true, false},
    {"platformpluginpath", true, false},
    {"platformtheme", true, false},
    {"plugin", true, false},
    {"qwindowgeometry", true, false},
    {"qwindowicon", true, false},
    {"qwindowtitle", true, false},
    {"session", true, false},
    {"reverse", false, false},
    {"testability", false, false},
    {"style", true, true},
    {"stylesheet", true, true},
    {"widgetcount", false, false},
    {"qmljsdebugger", true, true},
    {"display", true, false},
    {"geometry", true, false},
    {"title", true, false},
    {"icon", true, false},
    {"name", true, false},
    {"visual", true, false},
    {"nograb", false, false},
    {"dograb", false, false},
    {"sync", false, false},
};

// "<what> '<argument>'<rest> (see --help)", appended piece by piece: GCC 12 at -O3 takes a literal
// added to a string for an overlapping copy (-Wrestrict).
TCommandLine Refused(std::string_view what, std::string_view argument, std::string_view rest = {}) {
  TCommandLine command;
  command.Action = TAction::Refuse;
  command.Error.append(what);
  command.Error += " '";
  command.Error.append(argument);
  command.Error += '\'';
  command.Error.append(rest);
  command.Error += " (see --help)";
  return command;
}

const TOption* OurOption(std::string_view name) {
  const auto found = std::find_if(std::begin(OurOptions), std::end(OurOptions), [name](const TOption& option) {
    return name == option.Long || (!option.Short.empty() && name == option.Short);
  });
  return found == std::end(OurOptions) ? nullptr : found;
}

const TQtOption* QtOption(std::string_view name) {
  const auto found = std::find_if(std::begin(QtOptions), std::end(QtOptions),
                                  [name](const TQtOption& option) { return name == option.Name; });
  return found == std::end(QtOptions) ? nullptr : found;
}

} // namespace

TCommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  TCommandLine command;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      return Refused("unexpected argument", argument);
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const bool joined = equals != std::string_view::npos;
    const bool nextIsValue = i + 1 < arguments.size();

    if (const TOption* option = OurOption(name)) {
      std::string_view value;
      if (option->TakesValue && !joined) {
        if (!nextIsValue) {
          return Refused("option", name, " needs a value");
        }
        value = arguments[++i];
      } else if (joined) {
        if (!option->TakesValue) {
          return Refused("option", name, " takes no value");
        }
        value = argument.substr(equals + 1);
      }
      if (option->TakesValue && value.empty()) {
        return Refused("option", name, " needs a value");
      }
      if (option->TakesValue && command.Action != TAction::Run) {
        return Refused("option", name, " given twice");
      }
      option->Apply(command, value);
      // --help and --version answer at once, whatever follows them; the rest is read on.
      if (command.Action == TAction::Help || command.Action == TAction::Version) {
        return command;
      }
      continue;
    }

    const std::string_view bare = name.substr(name.starts_with("--") ? 2 : 1);
    const TQtOption* qt = QtOption(bare);
    if (!qt || (joined && !qt->JoinedValue)) {
      return Refused("unknown option", argument);
    }
    if (qt->TakesValue && !joined) {
      if (!nextIsValue) {
        return Refused("option", name, " needs a value");
      }
      ++i;
    }
  }
  return command;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& argv) {
  std::vector<std::string_view> arguments;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    arguments.emplace_back(argv[i]);
  }
  return ParseCommandLine(arguments);
}

std::string UsageText() {
  return "Usage: element-tarvin [OPTION]...\n"
         "A drill for learning the names and symbols of the chemical elements.\n"
         "\n"
         "  -h, --help                 print this help and exit\n"
         "  -v, --version              print the version and exit\n"
         "      --export-results FILE  write every stored result to FILE as CSV and exit;\n"
         "                             FILE - is the standard output\n"
         "      --export-answers FILE  write every stored answer to FILE as CSV and exit;\n"
         "                             FILE - is the standard output\n"
         "      --export-class FILE    write one line for each learner to FILE as CSV and exit;\n"
         "                             FILE - is the standard output\n"
         "\n"
         "Qt's own options, such as -platform NAME, -style NAME and -reverse, are read as well.\n"
         "The options, results and answers are kept in tarvin.ini, results.dat and answers.db;\n"
         "see element-tarvin(1).\n";
}

std::string VersionText() { return "element-tarvin " ET_VERSION "\n"; }

} // namespace app
