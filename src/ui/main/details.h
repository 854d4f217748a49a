#pragma once
// The details panel: controls 3 (the facts of an entry) and 4 (its
// description).
#include <cstdint>

#include "ui/main/program.h"

namespace qk {

// Shows the entry with this index; an index that no entry has leaves the
// panel unchanged.
void showEntryDetails(Program& program, int32_t entryIndex);

}  // namespace qk
