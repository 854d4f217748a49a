#pragma once
// The delete button (control 7): removing the selected entry.
#include "ui/main/program.h"

namespace qk {

// Empties the details panel, removes the selected entry, numbers the rest
// anew in list order and rebuilds the views. Nothing when no entry is
// selected; nothing is written to disk.
void deleteSelectedEntry(Program& program);

}  // namespace qk
