#pragma once

#include <cstdint>
#include <memory>

#include "assets/resource_layer/stopwatch.h"
#include "platform/base/event.h"

namespace kelt::GameResource {

/// Work that a RequestLoader starts, polls and completes, and whose result is a T.
template <class T>
class RequestBase {
 public:
  explicit RequestBase(uint64_t id, int priority = 0) : m_priority(priority), m_id(id) {}
  virtual ~RequestBase() = default;

  uint64_t Id() const { return m_id; }
  /// Null until there is a result.
  const std::shared_ptr<T>& asset() const { return m_data; }
  /// Milliseconds from start to completion.
  int64_t costTime() const { return m_costTime; }

  /// A request that does not start goes straight to completion.
  virtual bool TryLoad() {
    m_startTime.Restart();
    return true;
  }
  virtual bool IsDone() { return true; }
  /// False asks to be called again in the next frame.
  virtual bool LoadDone() {
    m_costTime = m_startTime.ElapsedMilliseconds();
    OnLoadDone(*this);
    return true;
  }

  Event<RequestBase&> OnLoadDone;

 protected:
  int m_priority;
  std::shared_ptr<T> m_data;

 private:
  uint64_t m_id;
  int64_t m_costTime = 0;
  Stopwatch m_startTime;
};

}  // namespace kelt::GameResource
