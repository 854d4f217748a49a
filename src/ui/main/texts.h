#pragma once
// The main window's texts, each once, written as the user reads them.
#include "platform/ansi_text.h"

namespace qk {

// Captions of window 1's controls.
QK_ANSI_TEXT(kLibraryFrameText, "Meine Bibliothek");
QK_ANSI_TEXT(kAddButtonText, "Hinzufügen");
QK_ANSI_TEXT(kEditButtonText, "Bearbeiten");
QK_ANSI_TEXT(kDeleteButtonText, "Löschen");
QK_ANSI_TEXT(kEditorButtonText, "Editor");
QK_ANSI_TEXT(kOptionsButtonText, "Optionen");
QK_ANSI_TEXT(kAutosaveButtonText, "Autosave");

// The tabs of the tab strip, in their order.
QK_ANSI_TEXT(kListTabText, "Standart");
QK_ANSI_TEXT(kGroupTabText, "Gruppe");
QK_ANSI_TEXT(kFolderTabText, "Ordner");

// Nodes of the trees that show no group or folder of the catalog.
QK_ANSI_TEXT(kUngroupedNodeText, "Ungruppiert");
QK_ANSI_TEXT(kRootNodeText, "root");

// The popup menus.
QK_ANSI_TEXT(kExpandAllText, "Alles Ausklappen");
QK_ANSI_TEXT(kCollapseAllText, "Alles Einklappen");
QK_ANSI_TEXT(kGroupsHeadingText, "Gruppen");
QK_ANSI_TEXT(kNoGroupText, "[Keine Gruppe]");

// Labels of an entry's facts, in the details panel and the edit dialog.
QK_ANSI_TEXT(kNameLabel, "Name: ");
QK_ANSI_TEXT(kLocationLabel, "Ort: ");
QK_ANSI_TEXT(kTypeLabel, "Typ: ");
QK_ANSI_TEXT(kDateLabel, "Datum: ");
QK_ANSI_TEXT(kLinesLabel, "Zeilen: ");
QK_ANSI_TEXT(kAuthorLabel, "Autor: ");

}  // namespace qk
