/*
 * Splits a command's words into value options, flags and plain arguments in one left-to-right
 * pass, then checks the argument count against the syntax. It also refuses a plain argument given
 * beside the option that names the same thing. The result fills a CommandArgs that the command's
 * run function reads through has, hasValue and value.
 */
#include "cli/cli_args.h"

#include <algorithm>

namespace qk {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool looksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

std::string CommandArgs::value(const std::string& option, const std::string& fallback) const {
  auto found = values.find(option);
  return found == values.end() ? fallback : found->second;
}

// Order matters because a value option takes the very next word, so "-c --again" stores "--again"
// as the catalog. A repeated value option keeps its last value, and a repeated flag counts once.
bool parseCommandArgs(const std::vector<std::string>& args, const CommandSyntax& syntax,
                      CommandArgs& parsed, std::string& error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is not taken as an option, because looksLikeOption needs at least two characters,
    // so it becomes a plain argument. After "--", every word is taken as a plain argument.
    if (optionsEnded || !looksLikeOption(arg)) {
      parsed.arguments.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Returning here skips every later check, so unknown options or missing arguments after
      // --help are never reported.
      parsed.help = true;
      return true;
    } else if (contains(syntax.flags, arg)) {
      parsed.flags.insert(arg);
    } else if (contains(syntax.valueOptions, arg)) {
      if (i + 1 == args.size()) {
        error = "Option " + arg + " braucht einen Wert";
        return false;
      }
      parsed.values[arg] = args[++i];
    } else {
      error = "unbekannte Option " + arg;
      return false;
    }
  }
  // For example, add has minArguments 1, so "qk add" with no file fails with "DATEI fehlt". For
  // import, with maxArguments 1, two folders fail naming the second one.
  if (parsed.arguments.size() < syntax.minArguments) {
    error = syntax.argumentName + " fehlt";
    return false;
  }
  if (parsed.arguments.size() > syntax.maxArguments) {
    error = "zu viele Angaben: " + parsed.arguments[syntax.maxArguments];
    return false;
  }
  // For check, "-c a.ksf b.ksf" is refused here, which lets catalogArgumentOf pick whichever of
  // the two was given.
  if (!parsed.arguments.empty() && !syntax.optionForArgument.empty() &&
      parsed.hasValue(syntax.optionForArgument)) {
    error = "zu viele Angaben: " + parsed.arguments.front();
    return false;
  }
  return true;
}

}  // namespace qk
