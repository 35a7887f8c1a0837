/*
 * Raises and lowers a reference count, and restarts its clock each time.
 */
#include "assets/resource_layer/ref_count_data.h"

#include "assets/resource_layer/resource_mainfest.h"
#include "platform/base/log.h"

namespace kelt::GameResource {

void RefCountData::AddRef() {
  ++m_refCount;
  m_lastUsedTime.Restart();
}

void RefCountData::Release() {
  m_lastUsedTime.Restart();
  if (m_refCount > 0) {
    --m_refCount;
  } else {
    // A key with no known path is logged as a number.
    Log::Error("The resource {} was released more often than it was taken",
               ResourceMainfest::GetHashPath(m_id).value_or(std::to_string(m_id)));
  }
}

}  // namespace kelt::GameResource
