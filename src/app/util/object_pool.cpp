#include "app/util/object_pool.h"

#include <algorithm>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kelt {
namespace {

struct Pools {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<IClear>>> byType;
};

// Never destroyed: network threads may outlast `main`.
Pools& pools() {
  static auto* const state = new Pools;
  return *state;
}

}  // namespace

std::shared_ptr<IClear> ObjectPool::Take(const std::type_info& type) {
  const std::lock_guard lock(pools().mutex);
  auto& pool = pools().byType[type];
  if (pool.empty()) return nullptr;
  std::shared_ptr<IClear> object = std::move(pool.back());
  pool.pop_back();
  return object;
}

void ObjectPool::Give(const std::type_info& type, std::shared_ptr<IClear> object) {
  if (!object) return;
  object->Clear();
  const std::lock_guard lock(pools().mutex);
  auto& pool = pools().byType[type];
  pool.reserve(maxNum);
  if (pool.size() < maxNum && std::ranges::find(pool, object) == pool.end()) pool.push_back(std::move(object));
}

void ObjectPool::Clear(const std::type_info& type) {
  const std::lock_guard lock(pools().mutex);
  pools().byType.erase(type);
}

void ObjectPool::Clear() {
  const std::lock_guard lock(pools().mutex);
  pools().byType.clear();
}

}  // namespace kelt
