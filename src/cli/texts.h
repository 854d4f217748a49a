/*
 * Holds the tool's user-facing German texts: report fragments for reading and saving catalogs, the
 * refresh summary, reasons import skips a file, and a help text for each command plus the
 * overview. Each QK_ANSI_TEXT defines an inline constexpr byte array with a Bytes suffix and a
 * const char* to it. Every including file therefore shares one object, and a character outside
 * Windows-1252's Latin-1 range fails the build.
 */
#pragma once
// qk's texts with letters beyond ASCII, and the help of every command, each
// once and written as the user reads them. Like the program, qk works on
// Windows-1252 bytes; on Linux they are turned into UTF-8 at the terminal.
#include "platform/ansi_text.h"

namespace qk {

// Findings of reading a catalog.
QK_ANSI_TEXT(kCatalogNotOpened, "Die Datei kann nicht geöffnet werden.");
// Ends in a space, as kEntryNotOpened does, so a byte position or a file name can follow it on the
// same line.
QK_ANSI_TEXT(kBadCheckValueAt, "Falscher Prüfwert im Datensatz bei Byte ");
// Starts with a space because it follows a count of skipped records, as in "3 Datensätze
// unbekannten Typs wurden übersprungen."
QK_ANSI_TEXT(kUnknownRecordsSkipped, " Datensätze unbekannten Typs wurden übersprungen.");
QK_ANSI_TEXT(kEntryNotOpened, "Nicht zu öffnen: ");
// Has spaces on both sides so it can sit between two numbers or names in one report line.
QK_ANSI_TEXT(kEntriesAnd, " Einträge und ");

// A damaged catalog and its copy.
QK_ANSI_TEXT(kNothingChangedKeepsDamaged,
             " Nichts geändert; mit --force wird geschrieben, was gelesen wurde, und die "
             "beschädigte Datei bleibt als ");
// kDamagedFileKeptAs and the tail of kNothingChangedKeepsDamaged both stop before the kept copy's
// name, which the help texts give as KATALOG.defektN.bak.
QK_ANSI_TEXT(kDamagedFile, "Die beschädigte Datei ");
QK_ANSI_TEXT(kDamagedFileKeptAs, "Die beschädigte Datei bleibt als ");

// The summary of qk refresh.
QK_ANSI_TEXT(kChangedCount, "Geändert: ");
// Closes the summary runRefresh builds from kChangedCount, the changed count, " von ", the total
// and this text. With 2 of 5 changed it reads "Geändert: 2 von 5 Einträgen." followed by this
// text's own line end; " von " is plain ASCII written in place there.
QK_ANSI_TEXT(kOfEntries, " Einträgen.\n");

// The help texts.
QK_ANSI_TEXT(kOverviewHelp,
             "qk - Quellkiste-Kataloge auf der Kommandozeile\n"
             "\n"
             "Aufruf: qk BEFEHL [OPTIONEN]\n"
             "\n"
             "  list [KATALOG]                  Einträge als Tabelle zeigen\n"
             "  add [-c KATALOG] DATEI...       Dateien aufnehmen\n"
             "  import [-c KATALOG] ORDNER      alle Quelldateien unter einem Ordner aufnehmen\n"
             "  check [KATALOG]                 Katalogdatei prüfen\n"
             "  refresh [-c KATALOG]            Zeilen und Datum aller Einträge neu lesen\n"
             "  export [KATALOG] --csv|--json   alle Felder ausgeben\n"
             "  find [-c KATALOG] WORT...       Einträge suchen\n"
             "  paths [-c KATALOG] [-0]         die vollen Pfade der Dateien ausgeben\n"
             "  move [-c KATALOG] ALT NEU       Orte nach verschobenen Dateien anpassen\n"
             "\n"
             "KATALOG ist ohne Angabe autosave.ksf im aktuellen Ordner, der auch der\n"
             "Basisordner der gespeicherten Orte ist. Kataloge speichern Texte in der Codepage\n"
             "Windows-1252; eine Angabe mit anderen Zeichen wird abgelehnt.\n"
             "\"qk BEFEHL --help\" erklärt einen Befehl.\n");

// The column order named here (name, location, type, date, lines, author, group, description) is
// also the table that find's help refers to with "wie qk list".
QK_ANSI_TEXT(kListHelp,
             "Aufruf: qk list [--long] [KATALOG]\n"
             "\n"
             "Zeigt die Einträge des Katalogs nach Namen geordnet als Tabelle: Name, Ort,\n"
             "Typ, Datum, Zeilen, Autor, Gruppe und Beschreibung, jede Zelle auf einer Zeile.\n"
             "KATALOG ist ohne Angabe autosave.ksf.\n"
             "\n"
             "  --long   lange Texte ganz zeigen (sonst werden sie auf die Spaltenbreite\n"
             "           gekürzt und enden mit einem Auslassungszeichen)\n"
             "\n"
             "Ende mit 0, mit 1 wenn der Katalog nicht (vollständig) gelesen werden kann.\n");

// The three ways reading can stop are listed in order: wrong identifier, wrong check value, file
// ending inside a record. Check-value findings use kBadCheckValueAt and skipped records use
// kUnknownRecordsSkipped.
QK_ANSI_TEXT(kCheckHelp,
             "Aufruf: qk check [KATALOG] [--base ORDNER]\n"
             "\n"
             "Liest den Katalog wie das Programm und sagt, wie viele Datensätze gelesen\n"
             "wurden, wo und warum das Lesen endete (falsche Kennung, falscher Prüfwert\n"
             "eines Datensatzes, Datei endet mitten im Datensatz), welche Datensätze\n"
             "unbekannten Typs übersprungen wurden und welche Einträge auf Dateien zeigen,\n"
             "die sich nicht öffnen lassen. Orte werden gegen den Basisordner aufgelöst\n"
             "(ohne --base der aktuelle Ordner).\n"
             "\n"
             "Ende mit 0 ohne Befund, sonst mit 1.\n");

// This text matches runRefresh. Each file that cannot be opened is named and counted, but its
// entry stays. The result is failure when a file was missing or the save failed, and --force
// writes even when nothing changed. refreshCommand passes this text as its help.
QK_ANSI_TEXT(kRefreshHelp,
             "Aufruf: qk refresh [-c KATALOG] [--base ORDNER] [--force]\n"
             "\n"
             "Zählt die Zeilen aller Einträge neu und liest ihr Datum neu, wie\n"
             "\"Aktualisieren\" im Dialog \"Quellcode Daten bearbeiten\" für einen. Dateien,\n"
             "die sich nicht öffnen lassen, werden genannt und bleiben im Katalog (mit 0\n"
             "Zeilen).\n"
             "\n"
             "  -c KATALOG      Katalogdatei (ohne Angabe autosave.ksf)\n"
             "  --base ORDNER   Basisordner der Orte (ohne Angabe der aktuelle Ordner)\n"
             "  --force         auch einen nicht sauber gelesenen Katalog schreiben; die\n"
             "                  beschädigte Datei bleibt vorher als KATALOG.defektN.bak\n"
             "                  erhalten (N die erste freie Nummer), die kein Schreiben ersetzt\n"
             "\n"
             "Ende mit 0, mit 1 wenn eine Datei fehlt oder nichts geschrieben werden konnte.\n");

// The escaped quotes here print as plain JSON braces and quotes. The text promises CSV in the code
// page but JSON in UTF-8.
QK_ANSI_TEXT(kExportHelp,
             "Aufruf: qk export [KATALOG] --csv | --json\n"
             "\n"
             "Gibt jedes Feld jedes Eintrags und jeder Gruppe auf stdout aus, Einträge nach\n"
             "Namen geordnet. KATALOG ist ohne Angabe autosave.ksf.\n"
             "\n"
             "  --csv    CSV nach RFC 4180 in der Codepage des Programms (Windows-1252):\n"
             "           eine Zeile je Eintrag (record = entry) und je Gruppe (record = group)\n"
             "  --json   JSON in UTF-8: {\"entries\": [...], \"groups\": [...]}\n"
             "\n"
             "Ende mit 0, mit 1 wenn der Katalog nicht (vollständig) gelesen werden kann.\n");

// Its --force paragraph appears word for word in kRefreshHelp, and kMoveHelp has a shorter form. A
// change to how the damaged copy is kept therefore means editing all three; kImportHelp only
// refers back here.
QK_ANSI_TEXT(kAddHelp,
             "Aufruf: qk add [-c KATALOG] [--base ORDNER] [--group NAME] [--author NAME]\n"
             "              [--again] [--force] DATEI...\n"
             "\n"
             "Nimmt Dateien in den Katalog auf, wie der Dialog \"Neuen Quellcode hinzufügen\":\n"
             "Name ist der Dateiname, der Ort wird relativ zum Basisordner gespeichert, der Typ\n"
             "folgt der Endung, Zeilen und Datum werden gelesen.\n"
             "\n"
             "  -c KATALOG      Katalogdatei (ohne Angabe autosave.ksf; fehlt sie, beginnt ein\n"
             "                  leerer Katalog)\n"
             "  --base ORDNER   Basisordner für die Orte (ohne Angabe der aktuelle Ordner)\n"
             "  --group NAME    Gruppe nach Namen, wird angelegt wenn sie fehlt (ohne Angabe\n"
             "                  die Standardgruppe der Einstellungen)\n"
             "  --author NAME   Autor (ohne Angabe der Standardautor der Einstellungen; leer\n"
             "                  ergibt \"Unbekannt\")\n"
             "  --again         auch Dateien aufnehmen, deren Ort schon im Katalog steht\n"
             "  --force         auch einen nicht sauber gelesenen Katalog schreiben; die\n"
             "                  beschädigte Datei bleibt vorher als KATALOG.defektN.bak\n"
             "                  erhalten (N die erste freie Nummer), die kein Schreiben ersetzt\n"
             "\n"
             "Jedes Schreiben ersetzt den Katalog in einem Schritt und behält die vorige\n"
             "Fassung als KATALOG.bak. Ende mit 0, mit 1 bei einem Fehler.\n");

// The forbidden characters are written with C escapes, so the user sees a single backslash and a
// plain double quote. The last option line points to qk add instead of repeating its options.
QK_ANSI_TEXT(kImportHelp,
             "Aufruf: qk import [-c KATALOG] [--base ORDNER] [--ext LISTE] [--group NAME]\n"
             "                 [--author NAME] [--again] [--force] ORDNER\n"
             "\n"
             "Nimmt alle Dateien unter ORDNER (mit Unterordnern) auf, die einen bekannten\n"
             "Dateityp haben; jede wie mit qk add. Eine Datei, deren Pfad nicht in die\n"
             "Codepage Windows-1252 passt, kein gültiges UTF-8 ist oder einen Namen hat,\n"
             "den Windows nicht zulässt (\\ \" * ? < > | : Steuerzeichen, Punkt oder\n"
             "Leerzeichen am Ende), wird genannt, gezählt und ausgelassen. Verknüpfungen\n"
             "auf Ordner werden nicht verfolgt, nur gezählt.\n"
             "\n"
             "  --ext LISTE     nur diese Endungen, durch Kommas getrennt, etwa pb,pbi,c,h\n"
             "                  (auch Endungen ohne bekannten Typ)\n"
             "  -c, --base, --group, --author, --again, --force: wie bei qk add\n"
             "\n"
             "Läuft der Import in einem Terminal, zeigt er seinen Fortschritt auf stderr.\n"
             "Ende mit 0, mit 1 bei einem Fehler.\n");

// Why import leaves a file out, and its summary.
QK_ANSI_TEXT(kNameNotUtf8, "Name ist kein gültiges UTF-8");
// This reason and kNameNotUtf8 are the per-file reasons for two of the cases kImportHelp lists as
// left out.
QK_ANSI_TEXT(kNameNotForWindows, "Name, den Windows nicht zulässt");
// Begins with a comma so it continues the import summary line, with the number of folder links
// that were not followed after it.
QK_ANSI_TEXT(kFolderLinksNotFollowed, ", nicht gefolgte Verknüpfungen auf Ordner: ");

// The summary of qk move.
QK_ANSI_TEXT(kToChangeNothingWritten, "Zu ändern (nichts geschrieben): ");

// The xargs example works because -0 ends each path with a NUL, so paths containing spaces or line
// breaks arrive intact.
QK_ANSI_TEXT(kPathsHelp,
             "Aufruf: qk paths [-c KATALOG] [--base ORDNER] [-0] [--missing]\n"
             "\n"
             "Gibt für jeden Eintrag nach Namen geordnet den vollen Pfad seiner Datei aus,\n"
             "so wie \"Editor\" sie öffnet, einen je Zeile; unter Linux als Linux-Pfad.\n"
             "Etwa: qk paths -0 | xargs -0 grep -l TEXT\n"
             "\n"
             "  -c KATALOG      Katalogdatei (ohne Angabe autosave.ksf)\n"
             "  --base ORDNER   Basisordner der Orte (ohne Angabe der aktuelle Ordner)\n"
             "  -0              jeden Pfad mit einem NUL-Zeichen statt einem Zeilenende\n"
             "                  abschließen\n"
             "  --missing       nur die Dateien, die es nicht mehr gibt\n"
             "\n"
             "Ende mit 0, mit 1 wenn eine Datei fehlt (--missing) oder der Katalog nicht\n"
             "(vollständig) gelesen werden kann.\n");

// The umlauts in the quoted example are converted like any other text, so "ä" and "Ä" become the
// single bytes E4 and C4. The --in field names are English words the user types as shown.
QK_ANSI_TEXT(kFindHelp,
             "Aufruf: qk find [-c KATALOG] [--in FELDER] [--count] [--long] WORT...\n"
             "\n"
             "Zeigt die Einträge, deren Name, Beschreibung, Autor, Ort oder Gruppe jedes\n"
             "WORT enthält, nach Namen geordnet als Tabelle wie qk list. Groß- und\n"
             "Kleinschreibung zählen nicht, auch nicht bei Umlauten (\"ä\" findet \"Ä\").\n"
             "\n"
             "  -c KATALOG    Katalogdatei (ohne Angabe autosave.ksf)\n"
             "  --in FELDER   nur diese Felder, durch Kommas getrennt: name, desc, author,\n"
             "                location, group\n"
             "  --count       nur die Zahl der Treffer ausgeben\n"
             "  --long        lange Texte ganz zeigen\n"
             "\n"
             "Ende mit 0, mit 1 wenn nichts gefunden wurde oder der Katalog nicht\n"
             "(vollständig) gelesen werden kann.\n");

// Here --force has two effects: it changes entries whose new file is missing, and it writes a
// catalog that was not read cleanly. The exit rule names three failure cases.
QK_ANSI_TEXT(kMoveHelp,
             "Aufruf: qk move [-c KATALOG] [--base ORDNER] [--dry-run] [--force] ALT NEU\n"
             "\n"
             "Nachdem ein Ordner oder eine Datei verschoben oder umbenannt wurde: jeder\n"
             "Eintrag, dessen Datei in oder unter ALT lag, bekommt den Ort, den seine Datei\n"
             "nun unter NEU hat, relativ zum Basisordner gespeichert wie beim Hinzufügen.\n"
             "Alle anderen Felder bleiben. Ein Eintrag, dessen neue Datei es nicht gibt,\n"
             "wird genannt und bleibt, wie er ist.\n"
             "\n"
             "  -c KATALOG      Katalogdatei (ohne Angabe autosave.ksf)\n"
             "  --base ORDNER   Basisordner der Orte (ohne Angabe der aktuelle Ordner)\n"
             "  --dry-run       nur zeigen, was sich ändern würde (alter und neuer Ort)\n"
             "  --force         auch Einträge ändern, deren neue Datei fehlt, und auch einen\n"
             "                  nicht sauber gelesenen Katalog schreiben; die beschädigte\n"
             "                  Datei bleibt vorher als KATALOG.defektN.bak erhalten\n"
             "\n"
             "Jedes Schreiben ersetzt den Katalog in einem Schritt und behält die vorige\n"
             "Fassung als KATALOG.bak. Ende mit 0, mit 1 wenn ein Eintrag bleiben musste,\n"
             "keiner unter ALT lag oder nichts geschrieben werden konnte.\n");

}  // namespace qk
