// runQk: picks the command and hands it its parsed command line.
#include <ostream>

#include "cli/cli_support.h"
#include "cli/host_text.h"
#include "cli/texts.h"

namespace qk {

namespace {

// This is a linear search over the fixed command table. Each accessor returns a static
// CommandInfo, so the returned pointer stays valid for the whole run, and an unknown name gives
// nullptr.
const CommandInfo* commandNamed(const std::string& name) {
  for (const CommandInfo* info : {&listCommand(), &addCommand(), &importCommand(), &checkCommand(),
                                  &refreshCommand(), &exportCommand(), &findCommand(),
                                  &pathsCommand(), &moveCommand()}) {
    if (name == info->name) return info;
  }
  return nullptr;
}

// `who` is "qk" or "qk COMMAND".
int usageError(CliEnvironment& environment, const std::string& who, const std::string& text,
               const std::string& help) {
  say(environment.err, who + ": " + text + "\nHilfe: " + help + "\n");
  return kExitUsage;
}

}  // namespace

// args[0] is the command name, and the arguments are already in the code page. A "--help" placed
// before any command shows the overview, while one placed after a command reaches parseCommandArgs
// and shows that command's help.
int runQk(const std::vector<std::string>& args, CliEnvironment& environment) {
  if (args.empty()) return usageError(environment, "qk", "kein Befehl angegeben", "qk --help");
  if (args[0] == "--help" || args[0] == "-h") {
    say(environment.out, kOverviewHelp);
    return kExitOk;
  }
  const CommandInfo* command = commandNamed(args[0]);
  if (!command) return usageError(environment, "qk", "unbekannter Befehl " + args[0], "qk --help");
  const std::string who = std::string("qk ") + command->name;
  CommandArgs parsed;
  std::string error;
  // The command's parser sees only the words after its name, so the name cannot be mistaken for a
  // plain argument.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (!parseCommandArgs(rest, command->syntax, parsed, error)) {
    return usageError(environment, who, error, who + " --help");
  }
  if (parsed.help) {
    say(environment.out, command->help);
    return kExitOk;
  }
  return command->run(parsed, environment);
}

// Every argument is converted to the code page before any command runs. The first one that does
// not fit stops everything with a usage error, so no command ever sees a partly converted line.
int runQkOnHost(const std::vector<std::string>& hostArgs, CliEnvironment& environment) {
  std::vector<std::string> args(hostArgs.size());
  for (size_t i = 0; i < hostArgs.size(); ++i) {
    if (argumentToAnsi(hostArgs[i], args[i])) continue;
    // args[0] is already converted only when a later word fails, so the command name is looked up
    // only then. When the first word itself fails, or names no command, the message just says
    // "qk".
    const CommandInfo* command = i > 0 ? commandNamed(args[0]) : nullptr;
    const std::string who = command ? std::string("qk ") + command->name : std::string("qk");
    say(environment.err, who + ": passt nicht in die Codepage Windows-1252: ");
    // The host text is shown through argumentForTerminal instead of say, because it could not be
    // put into the code page.
    environment.err << argumentForTerminal(hostArgs[i]);
    say(environment.err, "\nHilfe: " + who + " --help\n");
    return kExitUsage;
  }
  return runQk(args, environment);
}

}  // namespace qk
