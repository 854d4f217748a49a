#pragma once
// A quick pass over a catalog file for a search: the records are read
// through one small buffer and handed on as views of their fields, one at a
// time, without building the catalog. It serves clean files only: at the
// first thing that the catalog reader would report or change (a wrong check
// value, an unknown record, a cut file, a text it would cut or whose NUL
// bytes it would drop, a negative length) it stops and says so, and the
// caller reads the file with readCatalogFile instead.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "platform/system.h"

namespace qk {

// The fields of one entry record; the views hold until the next record.
struct EntryRecordView {
  int32_t typeCode = 0;
  int32_t modified = 0;
  int32_t lineCount = 0;
  int32_t groupId = -1;
  int32_t entryIndex = 0;
  std::string_view name;
  std::string_view location;
  std::string_view description;
  std::string_view author;
};

// The fields of a view copied into `entry`.
void copyEntryFields(const EntryRecordView& view, CatalogEntry& entry);

struct GroupRecordView {
  int32_t groupId = 0;
  std::string_view name;
};

struct CatalogScanHandlers {
  std::function<void(const EntryRecordView&)> onEntry;  // may be empty
  std::function<void(const GroupRecordView&)> onGroup;  // may be empty
};

// Hands every record of the file at `path` to the handlers in file order.
// True when the whole file was read and readCatalogFile would read it
// cleanly with the same fields; false as soon as that is not so (the
// handlers may have seen some records by then) or the file cannot be opened.
// The texts of a kind of record that has no handler are not looked at for
// NUL bytes: a pass that wants only the groups skips over the entries.
bool scanCleanCatalogFile(System& system, const std::string& path,
                          const CatalogScanHandlers& handlers);

}  // namespace qk
