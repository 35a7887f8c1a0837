#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt {

/// Walks a RAR, ZIP, 7z, tar, cpio or CAB archive from front to back, on any thread. The content tells the type. A
/// damaged, truncated or enciphered archive throws. Names are as stored, so pass them through `paths::JoinConfined`.
class ArchiveReader {
 public:
  struct Entry {
    /// `Special` is a link or a device.
    enum class Kind { File, Folder, Special };

    std::string name;
    Kind kind = Kind::File;
    /// Unpacked, as the archive claims it; 0 when it does not say.
    int64_t size = 0;
  };

  static constexpr size_t kDefaultChunkSize = 256 * 1024;

  explicit ArchiveReader(std::string_view path);
  /// The bytes must outlive the reader.
  explicit ArchiveReader(ByteSpan bytes);
  ~ArchiveReader();

  /// Skips what is left of the current entry. None after the last.
  std::optional<Entry> Next();

  /// Fills `buffer` from the current entry, or less of it at the entry's end, and returns the count.
  size_t Read(std::span<uint8_t> buffer);
  /// Replaces the file at `path` with the current entry, once all of that has been read and found sound.
  void ExtractTo(std::string_view path, size_t chunkSize = kDefaultChunkSize,
                 const std::function<void(size_t count)>& onChunk = {});

  /// How far into the archive's own bytes the walk has come.
  int64_t position() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kelt
