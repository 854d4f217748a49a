#pragma once
// The bytes a save writes for a catalog, taken from the writer itself, for
// tests that compare a file with what the program would have saved. Header
// only and free of GoogleTest, so the fuzz targets and benchmarks use it too.
#include <cstddef>
#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_file.h"
#include "platform/system.h"

namespace qk::test {

// A file that keeps what is written to it in memory.
class StringFile : public WritableFile {
 public:
  explicit StringFile(std::string& bytes) : bytes_(bytes) {}
  bool write(const char* data, size_t size) override {
    bytes_.append(data, size);
    return true;
  }
  bool flush() override { return true; }
  bool close() override { return true; }

 private:
  std::string& bytes_;
};

inline std::string savedBytes(const Catalog& catalog) {
  std::string bytes;
  StringFile file(bytes);
  writeCatalogTo(file, catalog);
  return bytes;
}

}  // namespace qk::test
