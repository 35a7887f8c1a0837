#include "platform/base/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

#include "platform/base/archive_locale.h"
#include "platform/base/byte_reader.h"
#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

namespace kelt {
namespace {

constexpr size_t kFileBlockSize = 64 * 1024;
constexpr size_t kTailSize = 512;

// Not "all": some of the library's formats read other files of this machine, and some filters start programs.
constexpr int (*kSupported[])(archive*) = {
    archive_read_support_format_rar,  archive_read_support_format_rar5, archive_read_support_format_zip,
    archive_read_support_format_7zip, archive_read_support_format_tar,  archive_read_support_format_cpio,
    archive_read_support_format_cab,  archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
    archive_read_support_filter_xz,   archive_read_support_filter_lz4,  archive_read_support_filter_zstd,
};

ArchiveReader::Entry::Kind KindOf(archive_entry* entry, std::string_view name) {
  using Kind = ArchiveReader::Entry::Kind;
  if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return Kind::Special;
  if (archive_entry_filetype(entry) == AE_IFDIR || name.ends_with('/') || name.ends_with('\\')) return Kind::Folder;
  return archive_entry_filetype(entry) == AE_IFREG ? Kind::File : Kind::Special;
}

/// Such a block is its CRC, its length, the type 5 and some flags.
bool HoldsRar5EndBlock(ByteSpan tail) {
  for (ByteSpan rest = tail; rest.size() > 5; rest = rest.subspan(1)) {
    const size_t length = rest[4];
    if (rest[5] != 5 || rest.size() < 5 + length) continue;
    if (ByteReader(rest).Read<uint32_t>() == crypto::Crc32(rest.subspan(4, 1 + length))) return true;
  }
  return false;
}

}  // namespace

struct ArchiveReader::State {
  explicit State(std::string origin) : origin(std::move(origin)) {
    for (const auto support : kSupported) support(handle);
  }
  ~State() { archive_read_free(handle); }

  [[noreturn]] void FailBecause(const char* reason) const {
    Fail("Cannot read the archive {}: {}", origin, reason ? reason : "it is damaged");
  }
  void Check(bool ok) const {
    if (!ok) FailBecause(archive_error_string(handle));
  }

  archive* handle = archive_read_new();
  std::string origin;
  /// Of the current entry, when the archive states its size.
  std::optional<int64_t> bytesLeft;
  Bytes chunk;
  /// The last bytes of the archive.
  Bytes tail;
};

ArchiveReader::ArchiveReader(std::string_view path) : state_(std::make_unique<State>(std::string(path))) {
  // The library takes an empty name for standard input.
  if (!files::IsFile(path)) state_->FailBecause("there is no such file");
  File file(path, File::Mode::Read);
  const int64_t tailSize = std::min<int64_t>(file.size(), kTailSize);
  file.Seek(file.size() - tailSize);
  state_->tail = file.ReadExactly(tailSize);
  const ArchiveLocale locale;
  state_->Check(archive_read_open_filename(state_->handle, files::Locate(path).c_str(), kFileBlockSize) == ARCHIVE_OK);
}

ArchiveReader::ArchiveReader(ByteSpan bytes) : state_(std::make_unique<State>("in memory")) {
  state_->tail = ToBytes(bytes.last(std::min(bytes.size(), kTailSize)));
  const ArchiveLocale locale;
  state_->Check(archive_read_open_memory(state_->handle, bytes.data(), bytes.size()) == ARCHIVE_OK);
}

ArchiveReader::~ArchiveReader() = default;

std::optional<ArchiveReader::Entry> ArchiveReader::Next() {
  const ArchiveLocale locale;
  archive_entry* entry = nullptr;
  const int status = archive_read_next_header(state_->handle, &entry);
  if (status == ARCHIVE_EOF) {
    // The library takes a RAR 5 archive that is cut within a header for one that has ended.
    const bool isRar5 = archive_format(state_->handle) == ARCHIVE_FORMAT_RAR_V5;
    if (isRar5 && !HoldsRar5EndBlock(state_->tail)) state_->FailBecause("it ends too soon");
    return std::nullopt;
  }
  state_->Check(status == ARCHIVE_OK);
  const char* name = archive_entry_pathname(entry);
  if (!name) state_->FailBecause("an entry has no name");
  state_->bytesLeft.reset();
  if (archive_entry_size_is_set(entry)) state_->bytesLeft = archive_entry_size(entry);
  return Entry{name, KindOf(entry, name), state_->bytesLeft.value_or(0)};
}

size_t ArchiveReader::Read(std::span<uint8_t> buffer) {
  const la_ssize_t count = archive_read_data(state_->handle, buffer.data(), buffer.size());
  state_->Check(count >= 0);
  if (std::optional<int64_t>& left = state_->bytesLeft) {
    *left -= count;
    // Some of the library's decoders take the end of a cut file for the end of the entry.
    if (*left > 0 && static_cast<size_t>(count) < buffer.size()) state_->FailBecause("an entry ends too soon");
  }
  return count;
}

void ArchiveReader::ExtractTo(std::string_view path, size_t chunkSize, const std::function<void(size_t)>& onChunk) {
  Bytes& chunk = state_->chunk;
  chunk.resize(chunkSize);
  File file(path, File::Mode::Replace);
  while (const size_t count = Read(chunk)) {
    file.Write({chunk.data(), count});
    if (onChunk) onChunk(count);
  }
  file.Commit();
}

int64_t ArchiveReader::position() const { return archive_filter_bytes(state_->handle, -1); }

}  // namespace kelt
