/*
 * Fills a freshly appended catalog entry from the user's choices and the chosen file, deriving
 * location, type, line count and date in one place.
 */
#include "sources/new_entry.h"

#include "sources/catalog_paths.h"
#include "sources/file_facts.h"
#include "sources/file_types.h"

namespace qk {

CatalogEntry& addNewEntry(System& system, Catalog& catalog, const std::string& baseDirectory,
                          const std::string& fullPath, const NewEntryChoices& choices) {
  CatalogEntry& entry = addEntry(catalog);
  entry.name = choices.name;
  entry.location = makeRelativeLocation(baseDirectory, fullPath);
  entry.typeCode = classifyByExtension(fullPath);
  entry.description = choices.description;
  entry.author = choices.author.empty() ? kUnknownAuthor : choices.author;
  // The facts come from the path that the stored relative location resolves to, not from fullPath,
  // so the counted file is the one the stored location names.
  const EntryFacts facts = factsForNewEntry(system, resolveLocation(baseDirectory, entry.location));
  entry.lineCount = facts.lineCount;
  entry.modified = facts.modified;
  entry.groupId = choices.groupId;
  return entry;
}

}  // namespace qk
