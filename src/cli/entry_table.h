#pragma once
// The table of entries that qk list and qk find print: one row per entry,
// every cell on one line, long texts cut to a column width unless the whole
// texts are asked for.
#include <string>
#include <vector>

#include "catalog/catalog.h"

namespace qk {

// The table with its heading row: Name, Ort, Typ, Datum, Zeilen, Autor,
// Gruppe and Beschreibung, in the order given. Line breaks and other control
// characters in a cell become one blank per run. Unless `wholeTexts`, a name,
// location, author, group or description longer than its column's width is
// cut and ends with an ellipsis, so that one long text does not widen every
// row.
std::string entryTableText(const Catalog& catalog, const std::vector<const CatalogEntry*>& entries,
                           bool wholeTexts);

}  // namespace qk
