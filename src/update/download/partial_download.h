#pragma once

#include <cstdint>
#include <string>

namespace kelt {

/// What an unfinished download keeps on disk beside its target: "<target>.part0" and so on; "<target>.plan", which
/// says for what size and how many parts they were cut; and "<target>.merge", the beginning of the file that the parts
/// merged so far make. Failures throw.
class PartialDownload {
 public:
  explicit PartialDownload(std::string target) : target_(std::move(target)) {}

  std::string PartPath(int index) const;
  /// Grows from the first part, which it replaces, as each later one is appended and removed. Renamed to the target
  /// once it holds them all, so that the target never appears half-written.
  std::string MergePath() const { return target_ + ".merge"; }

  /// The target has this size, and is not the beginning of a longer file.
  bool IsComplete(int64_t totalSize) const;
  /// Keeps the bytes of the same plan, and discards all others. With no part files, the bytes are in the target itself.
  void Begin(int64_t totalSize, int partFiles) const;
  /// Leaves only the target.
  void Finish() const;
  /// Leaves nothing.
  void Discard() const;

 private:
  std::string planPath() const { return target_ + ".plan"; }
  /// Empty when there is none.
  std::string ReadPlan() const;

  std::string target_;
};

}  // namespace kelt
