// runQk: picks the command and hands it its parsed command line.
#include <ostream>

#include "cli/cli_support.h"
#include "cli/host_text.h"

namespace qk {

namespace {

constexpr char kOverview[] =
    "qk - Quellkiste-Kataloge auf der Kommandozeile\n"
    "\n"
    "Aufruf: qk BEFEHL [OPTIONEN]\n"
    "\n"
    "  list [KATALOG]                  Eintr\xE4ge als Tabelle zeigen\n"
    "  add [-c KATALOG] DATEI...       Dateien aufnehmen\n"
    "  import [-c KATALOG] ORDNER      alle Quelldateien unter einem Ordner aufnehmen\n"
    "  check [KATALOG]                 Katalogdatei pr\374fen\n"
    "  refresh [-c KATALOG]            Zeilen und Datum aller Eintr\xE4ge neu lesen\n"
    "  export [KATALOG] --csv|--json   alle Felder ausgeben\n"
    "  find [-c KATALOG] WORT...       Eintr\xE4ge suchen\n"
    "  paths [-c KATALOG] [-0]         die vollen Pfade der Dateien ausgeben\n"
    "  move [-c KATALOG] ALT NEU       Orte nach verschobenen Dateien anpassen\n"
    "\n"
    "KATALOG ist ohne Angabe autosave.ksf im aktuellen Ordner, der auch der\n"
    "Basisordner der gespeicherten Orte ist. Kataloge speichern Texte in der Codepage\n"
    "Windows-1252; eine Angabe mit anderen Zeichen wird abgelehnt.\n"
    "\"qk BEFEHL --help\" erkl\xE4rt einen Befehl.\n";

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

int runQk(const std::vector<std::string>& args, CliEnvironment& environment) {
  if (args.empty()) return usageError(environment, "qk", "kein Befehl angegeben", "qk --help");
  if (args[0] == "--help" || args[0] == "-h") {
    say(environment.out, kOverview);
    return kExitOk;
  }
  const CommandInfo* command = commandNamed(args[0]);
  if (!command) return usageError(environment, "qk", "unbekannter Befehl " + args[0], "qk --help");
  const std::string who = std::string("qk ") + command->name;
  CommandArgs parsed;
  std::string error;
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

int runQkOnHost(const std::vector<std::string>& hostArgs, CliEnvironment& environment) {
  std::vector<std::string> args(hostArgs.size());
  for (size_t i = 0; i < hostArgs.size(); ++i) {
    if (argumentToAnsi(hostArgs[i], args[i])) continue;
    const CommandInfo* command = i > 0 ? commandNamed(args[0]) : nullptr;
    const std::string who = command ? std::string("qk ") + command->name : std::string("qk");
    say(environment.err, who + ": passt nicht in die Codepage Windows-1252: ");
    environment.err << argumentForTerminal(hostArgs[i]);
    say(environment.err, "\nHilfe: " + who + " --help\n");
    return kExitUsage;
  }
  return runQk(args, environment);
}

}  // namespace qk
