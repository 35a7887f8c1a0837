#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace kelt {

/// Writes a ZIP archive as a stream, on any thread. A failure throws; the archive is whole only after `Finish`.
class ZipWriter {
 public:
  using Sink = std::function<void(ByteSpan)>;

  /// Levels run from 0 (stored) to 9 (small).
  ZipWriter(Sink sink, int level);
  ~ZipWriter();

  void Add(const std::string& name, ByteSpan content);
  /// The entry's time is the earlier of the file's creation and its last change. Returns the file's length.
  int64_t AddFile(const std::string& name, std::string_view path);
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kelt
