#pragma once
// The catalog's texts for the user, each once, written as the user reads
// them.
#include "platform/ansi_text.h"

namespace qk {

// The title of every message about a file that could not be read or
// written.
QK_ANSI_TEXT(kErrorTitle, "Fehler");

QK_ANSI_TEXT(kBadMagicMessage,
             "Die Authentifizierung dieser Datei ist leider fehlgeschlagen.\n Abbruch der Operation.");
QK_ANSI_TEXT(kBadCheckValueMessage, "Eine Checksumme ist nicht korrekt.\n Abbruch der Operation.");
// Around the catalog file's name.
QK_ANSI_TEXT(kSaveFailedBefore, "Der Katalog konnte nicht gespeichert werden:\n");
QK_ANSI_TEXT(kSaveFailedAfter, "\nDie bisherige Datei ist unverändert.");

}  // namespace qk
