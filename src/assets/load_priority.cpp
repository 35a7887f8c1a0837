#include "assets/load_priority.h"

#include "platform/base/error.h"

namespace kelt {

LoadPriorityInfo& LoadPriorityInfo::GetLoadPriorityInfo(LoadPriority priority) {
  static LoadPriorityInfo _loadPriorityInfos[kLoadPriorityCount] = {
      {.LoadCountWeight = 1.0f, .MaxLoadingCount = 10, .MaxLoadingTime = 0},
      {.LoadCountWeight = 1.0f, .MaxLoadingCount = 10, .MaxLoadingTime = 3},
      {.LoadCountWeight = 1.0f, .MaxLoadingCount = 10, .MaxLoadingTime = 5},
      {.LoadCountWeight = 0.5f, .MaxLoadingCount = 3, .MaxLoadingTime = 10},
      {.LoadCountWeight = 0.1f, .MaxLoadingCount = 1, .MaxLoadingTime = 30},
  };
  const int index = static_cast<int>(priority);
  if (index < 0 || index >= kLoadPriorityCount) Fail("{} is no load priority", index);
  return _loadPriorityInfos[index];
}

}  // namespace kelt
