#pragma once
// A new catalog entry for a chosen file: the one rule behind the add dialog
// and qk add, so that both store the same bytes for the same file.
#include <cstdint>
#include <string>

#include "catalog/catalog.h"
#include "platform/system.h"
#include "sources/texts.h"

namespace qk {

// What the user decides beside the file.
struct NewEntryChoices {
  std::string name;
  std::string description;
  std::string author;  // empty stands for kUnknownAuthor
  int32_t groupId = -1;
};

// Appends an entry with the next entryIndex: the choices, the location of
// `fullPath` relative to the base directory, the type by its extension, and
// the line count and date of the file that the location reaches from the
// base directory.
CatalogEntry& addNewEntry(System& system, Catalog& catalog, const std::string& baseDirectory,
                          const std::string& fullPath, const NewEntryChoices& choices);

}  // namespace qk
