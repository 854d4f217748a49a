/*
 * Builds the main details panel from one entry: labelled name, location, type name, date formatted
 * with kDateMask, line count and author. The description goes to its own control.
 */
#include "ui/main/details.h"

#include <string>

#include "sources/file_facts.h"
#include "sources/file_types.h"
#include "ui/main/ids.h"
#include "ui/main/texts.h"

namespace qk {

namespace {

std::string detailsText(const CatalogEntry& entry) {
  return kNameLabel + entry.name + "\n\n" + kLocationLabel + entry.location + "\n\n" +
         kTypeLabel + typeDisplayName(entry.typeCode) + "\n" +
         kDateLabel + formatDate(kDateMask, entry.modified) + "\n" +
         kLinesLabel + std::to_string(entry.lineCount) + "\n" + kAuthorLabel + entry.author;
}

}  // namespace

void showEntryDetails(Program& program, int32_t entryIndex) {
  // findEntry leaves the entries' cursor on the entry that currentElement then reads.
  if (!findEntry(program.catalog, entryIndex)) return;
  const CatalogEntry& entry = *program.catalog.entries.currentElement();
  program.gui.setText(kDetailsText, detailsText(entry));
  program.gui.setText(kDescriptionText, entry.description);
}

}  // namespace qk
