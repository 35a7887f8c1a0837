#pragma once

#include <cstdint>

#include "assets/resource_layer/stopwatch.h"

namespace kelt::GameResource {

/// What bundles, assets and pools have in common: a key, a count of references, and the time since that changed.
class RefCountData {
 public:
  explicit RefCountData(uint64_t id = 0) : m_id(id) {}

  uint64_t Id() const { return m_id; }
  uint64_t refCount() const { return m_refCount; }
  bool IsRefZero() const { return m_refCount == 0; }
  int64_t ElapsedMilliseconds() const { return m_lastUsedTime.ElapsedMilliseconds(); }

  void AddRef();
  /// At 0 this is a logged error, and the count stays there.
  void Release();
  void MergeRefCount(const RefCountData& other) { m_refCount += other.m_refCount; }

 private:
  uint64_t m_id;
  uint64_t m_refCount = 0;
  Stopwatch m_lastUsedTime;
};

}  // namespace kelt::GameResource
