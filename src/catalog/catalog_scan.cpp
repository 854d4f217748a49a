#include "catalog/catalog_scan.h"

#include <cstring>
#include <memory>

#include "catalog/catalog_file.h"

namespace qk {

namespace {

constexpr size_t kBufferSize = 1 << 20;

// The file's bytes through a buffer that keeps the current record whole.
class RecordBuffer {
 public:
  explicit RecordBuffer(std::unique_ptr<ReadableFile> file)
      : file_(std::move(file)), bytes_(kBufferSize, '\0') {}

  // True when `size` bytes from the current position are in the buffer,
  // reading more as needed; false at the end of the file or on a read error.
  bool have(size_t size) {
    while (end_ - position_ < size) {
      if (!readMore(size)) return false;
    }
    return true;
  }

  // After have(): the bytes at an offset from the current position.
  int32_t number(size_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_ + offset);
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
  }
  std::string_view text(size_t offset, size_t size) const {
    return std::string_view(bytes_.data() + position_ + offset, size);
  }
  void skip(size_t size) { position_ += size; }

  // True at the end of the file with every byte used; false also on a read
  // error.
  bool atCleanEnd() {
    if (position_ < end_) return false;
    return !readMore(1) && !readFailed_;
  }

 private:
  bool readMore(size_t wanted) {
    if (atEof_) return false;
    if (position_ > 0) {
      std::memmove(bytes_.data(), bytes_.data() + position_, end_ - position_);
      end_ -= position_;
      position_ = 0;
    }
    if (bytes_.size() - end_ < wanted) bytes_.resize(end_ + wanted);
    const long got = file_->read(bytes_.data() + end_, bytes_.size() - end_);
    if (got <= 0) {
      atEof_ = true;
      readFailed_ = got < 0;
      return false;
    }
    end_ += static_cast<size_t>(got);
    return true;
  }

  std::unique_ptr<ReadableFile> file_;
  std::string bytes_;
  size_t position_ = 0;
  size_t end_ = 0;
  bool atEof_ = false;
  bool readFailed_ = false;
};

// A length the reader takes as it is: not negative, not cut.
bool plainLength(int32_t length) { return length >= 0 && length <= kMaxStoredTextRead; }

bool withoutNul(std::string_view text) { return std::memchr(text.data(), 0, text.size()) == nullptr; }

// Reads the four counted texts of an entry record after its 28 bytes of
// numbers; the buffer stays at the record's start until it is consumed.
bool scanEntry(RecordBuffer& buffer, int32_t checkValue, const CatalogScanHandlers& handlers) {
  constexpr size_t kNumbers = 28;
  std::string_view texts[4];
  size_t offset = kNumbers;
  for (int k = 0; k < 4; ++k) {
    if (!buffer.have(offset + 4)) return false;
    const int32_t length = buffer.number(offset);
    if (!plainLength(length) || !buffer.have(offset + 4 + static_cast<size_t>(length))) {
      return false;
    }
    offset += 4 + static_cast<size_t>(length);
  }
  // Views are taken only now: reading more may move the buffer's bytes.
  size_t at = kNumbers;
  size_t total = 0;
  for (std::string_view& text : texts) {
    const auto length = static_cast<size_t>(buffer.number(at));
    text = buffer.text(at + 4, length);
    if (handlers.onEntry && !withoutNul(text)) return false;
    at += 4 + length;
    total += length;
  }
  if (static_cast<int64_t>(total) + kEntryCheckBase != checkValue) return false;
  if (handlers.onEntry) {
    EntryRecordView entry;
    entry.typeCode = buffer.number(8);
    entry.modified = buffer.number(12);
    entry.lineCount = buffer.number(16);
    entry.groupId = buffer.number(20);
    entry.entryIndex = buffer.number(24);
    entry.name = texts[0];
    entry.location = texts[1];
    entry.description = texts[2];
    entry.author = texts[3];
    handlers.onEntry(entry);
  }
  buffer.skip(offset);
  return true;
}

// A group record: its check value is the name's length plus 4, which the
// reader does not check; a clean read needs only the whole record.
bool scanGroup(RecordBuffer& buffer, const CatalogScanHandlers& handlers) {
  if (!buffer.have(16)) return false;
  const int32_t length = buffer.number(12);
  if (!plainLength(length) || !buffer.have(16 + static_cast<size_t>(length))) return false;
  const std::string_view name = buffer.text(16, static_cast<size_t>(length));
  if (handlers.onGroup && !withoutNul(name)) return false;
  if (handlers.onGroup) handlers.onGroup({buffer.number(8), name});
  buffer.skip(16 + static_cast<size_t>(length));
  return true;
}

}  // namespace

void copyEntryFields(const EntryRecordView& view, CatalogEntry& entry) {
  entry.typeCode = view.typeCode;
  entry.modified = view.modified;
  entry.lineCount = view.lineCount;
  entry.groupId = view.groupId;
  entry.entryIndex = view.entryIndex;
  entry.name = view.name;
  entry.location = view.location;
  entry.description = view.description;
  entry.author = view.author;
}

bool scanCleanCatalogFile(System& system, const std::string& path,
                          const CatalogScanHandlers& handlers) {
  std::unique_ptr<ReadableFile> file = system.openForReading(path);
  if (!file) return false;
  RecordBuffer buffer(std::move(file));
  if (!buffer.have(4) || buffer.number(0) != kCatalogMagic) return false;
  buffer.skip(4);
  while (!buffer.atCleanEnd()) {
    if (!buffer.have(8)) return false;
    const int32_t checkValue = buffer.number(0);
    const int32_t recordType = buffer.number(4);
    const bool scanned = recordType == kEntryRecord   ? scanEntry(buffer, checkValue, handlers)
                         : recordType == kGroupRecord ? scanGroup(buffer, handlers)
                                                      : false;
    if (!scanned) return false;
  }
  return true;
}

}  // namespace qk
