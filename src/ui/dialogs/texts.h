/*
 * Declares, through QK_ANSI_TEXT, the German titles, captions and messages of the four dialogs and
 * the about note. Where a dialog shows the same words as the main window, the constant points at
 * the main window's text. Changing that text therefore changes both places.
 */
#pragma once
// The dialogs' texts, each once, written as the user reads them. Texts the
// main window shows as well come from ui/main/texts.h.
#include "platform/ansi_text.h"
#include "ui/main/texts.h"

namespace qk {

// Window titles.
QK_ANSI_TEXT(kAddDialogTitle, "Neuen Quellcode hinzufügen");
QK_ANSI_TEXT(kEditDialogTitle, "Quellcode Daten bearbeiten");
QK_ANSI_TEXT(kGroupsDialogTitle, "Gruppenverwaltung");
// The options window's title is the same pointer as the main window's options button caption.
inline constexpr const char* kOptionsDialogTitle = kOptionsButtonText;
// Title of the file-open dialog that chooseSourceFile shows for both the add and the edit dialog.
QK_ANSI_TEXT(kChooseFileTitle, "Quellcode auswählen");

// Captions shared by the dialogs.
QK_ANSI_TEXT(kOkText, "OK");
// Cancel caption used by the add, edit and options dialogs.
QK_ANSI_TEXT(kCancelText, "Abbruch");
// Label placed beside the author field in the add and edit dialogs.
QK_ANSI_TEXT(kAuthorCaption, "Autor");

// The add dialog's message when the name or the file is missing.
QK_ANSI_TEXT(kAddMessageTitle, "Achtung");
// Shown by addChosenFile when either the name field or the chosen path is empty, so it has to
// cover both cases.
QK_ANSI_TEXT(kNoFileMessage, "Eine Datei ist ein notwendiges Übel.");

// The edit dialog.
QK_ANSI_TEXT(kRefreshText, "Aktualisieren");

// The group dialog.
QK_ANSI_TEXT(kNewGroupText, "Neu");
// Caption of the group dialog's rename button.
QK_ANSI_TEXT(kRenameGroupText, "Ändern");
// The group dialog's delete button shares its caption with the main window's delete button.
inline constexpr const char* kDeleteGroupText = kDeleteButtonText;
// Caption of the group dialog's close button.
QK_ANSI_TEXT(kCloseText, "Schließen");

// The options dialog.
QK_ANSI_TEXT(kTicksFrameText, "Häckchen Optionen");
// Caption of the checkbox whose state is stored as opt_ungroupnode.
QK_ANSI_TEXT(kUngroupNodeText, "Ungruppierten Ordner ?");
// Caption of the checkbox whose state is stored as opt_treeexpand.
QK_ANSI_TEXT(kTreeExpandText, "Expandierte Baumgadgets ?");
// Frame around the drop-down that sets opt_stdgruppe.
QK_ANSI_TEXT(kDefaultGroupFrameText, "Menü Option - Standartgruppe");
QK_ANSI_TEXT(kDefaultViewFrameText, "Menü Option - Standartansicht");
QK_ANSI_TEXT(kDefaultAuthorFrameText, "Standartautor");
QK_ANSI_TEXT(kPatternFrameText, "Zusätzliche Dateientypen");
// Inserted after the groups in the options dialog as the row that stands for -1.
QK_ANSI_TEXT(kNoGroupRow, " [Keine Gruppe]");
// The default view's rows.
QK_ANSI_TEXT(kListViewRow, "Liste");
// Rows 1 and 2 of the default-view list point at main-window texts.
inline constexpr const char* kGroupViewRow = kGroupsHeadingText;  // "Gruppen"
inline constexpr const char* kFolderViewRow = kFolderTabText;     // "Ordner"

// The about note, line by line.
QK_ANSI_TEXT(kAboutNote,
             "Hallo! Dieses kleine Programm ist für Programmierer gedacht, für Leute also,\n"
             "die wie ich über die Jahre einen ganzen Berg an eigenem Quellcode angesammelt\n"
             "haben. Geschrieben habe ich es zuerst nur für mich selbst: Meine Sammlung an\n"
             "kleinen Programmen, Werkzeugen und wiederverwendbaren Codeschnipseln wuchs\n"
             "und wuchs, und irgendwann waren es einfach zu viele Dateien, um darin noch\n"
             "irgendetwas auf Anhieb zu finden. Ich wollte endlich einen Überblick haben,\n"
             "wo welches Stück liegt, was es tut und von wem es stammt. Daraus ist dann\n"
             "diese Quellkiste entstanden. Perfekt ist sie allerdings nicht, das gebe ich\n"
             "gerne zu: Jede einzelne Datei muss von Hand hinzugefügt werden, denn einen\n"
             "ganzen Ordner auf einmal einlesen kann das Programm nicht. Die Liste ist\n"
             "nicht einmal alphabetisch sortiert, wie man es eigentlich erwarten würde,\n"
             "und eine Hilfe gibt es auch nicht. Die Bedienung ist, ehrlich gesagt, wohl\n"
             "nur für mich selbst wirklich intuitiv, weil ich jeden Knopf und jede Eigenheit\n"
             "kenne. Wer sich trotzdem darauf einlässt, dem wünsche ich viel Freude damit,\n"
             "und vielleicht hilft es ja auch anderen, im eigenen Code Ordnung zu halten.\n"
             "Eine Bitte habe ich noch zum Schluss: Behaltet das Programm und den Code nicht\n"
             "für euch allein! Gebt die Quellkiste weiter an Freunde, Kollegen und alle,\n"
             "die damit etwas anfangen können, und teilt auch eure eigenen Quelltexte mit\n"
             "anderen. Code, der nur auf der eigenen Festplatte liegt, nützt niemandem, und\n"
             "gemeinsam lernt man ohnehin viel mehr als jeder für sich allein im stillen\n"
             "Kämmerlein. In diesem Sinne: Viel Spaß beim Sammeln, Ordnen und Teilen des eigenen "
             "Codes!");

}  // namespace qk
