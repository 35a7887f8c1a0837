#pragma once

namespace kelt {

/// The queue in which a bundle request waits for a download slot. Lower is more urgent.
enum class LoadPriority { AsyncHigh, AsyncLow, Scene, PreDownload, Steal };

inline constexpr int kLoadPriorityCount = 5;

/// One priority's share of the download slots.
struct LoadPriorityInfo {
  /// The record lives for the whole run. Throws for a number that is no priority.
  static LoadPriorityInfo& GetLoadPriorityInfo(LoadPriority priority);

  /// The share of the free slots that this priority may take.
  float LoadCountWeight = 0;
  int MaxLoadingCount = 0;
  /// The seconds that the head of the queue waits for a slot before it moves one priority up.
  float MaxLoadingTime = 0;
  int LoadingCount = 0;
  /// While set, this priority admits nothing.
  bool Unloading = false;
};

}  // namespace kelt
