#include "ui/main/details.h"

#include <string>

#include "sources/file_facts.h"
#include "sources/file_types.h"
#include "ui/main/ids.h"

namespace qk {

namespace {

std::string detailsText(const CatalogEntry& entry) {
  return "Name: " + entry.name + "\n\n" + "Ort: " + entry.location + "\n\n" +
         "Typ: " + typeDisplayName(entry.typeCode) + "\n" +
         "Datum: " + formatDate(kDateMask, entry.modified) + "\n" +
         "Zeilen: " + std::to_string(entry.lineCount) + "\n" + "Autor: " + entry.author;
}

}  // namespace

void showEntryDetails(Program& program, int32_t entryIndex) {
  if (!findEntry(program.catalog, entryIndex)) return;
  const CatalogEntry& entry = *program.catalog.entries.currentElement();
  program.gui.setText(kDetailsText, detailsText(entry));
  program.gui.setText(kDescriptionText, entry.description);
}

}  // namespace qk
