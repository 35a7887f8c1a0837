#pragma once

namespace kelt {

/// Of a segmented download and of its parts.
enum class WebLoadStatus {
  None,
  /// Armed: the next step plans the download, or starts the part.
  Inited,
  WaitReauest,
  Loading,
  Done,
  Error,
  /// A part waits for its reply.
  WaitNet,
  /// The part files are being merged.
  MulPartFile,
};

}  // namespace kelt
