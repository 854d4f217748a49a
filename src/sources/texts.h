#pragma once
// The source-file subsystem's texts for the user, each once, written as the
// user reads them.
#include "platform/ansi_text.h"

namespace qk {

// The author of a new entry when none is given.
QK_ANSI_TEXT(kUnknownAuthor, "Unbekannt");

// Around the location of an entry whose file cannot be opened.
QK_ANSI_TEXT(kFileGoneBefore, "Die Datei ");
QK_ANSI_TEXT(kFileGoneAfter,
             " scheint nicht mehr aktuell zu existieren\nSie wird NICHT automatisch aus der Liste entfernt");

}  // namespace qk
