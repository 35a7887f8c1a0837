#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

#include "app/interfaces.h"

namespace kelt {

/// Keeps short-lived records for reuse, by type. Any thread may call it.
class ObjectPool {
 public:
  /// The most objects kept of one type.
  static constexpr int maxNum = 128;

  /// The object returned last, or a new one.
  template <std::derived_from<IClear> T>
  static std::shared_ptr<T> GetInstance() {
    std::shared_ptr<IClear> pooled = Take(typeid(T));
    return pooled ? std::static_pointer_cast<T>(std::move(pooled)) : std::make_shared<T>();
  }

  /// Clears the object, and keeps it unless the pool is full or has it already.
  template <std::derived_from<IClear> T>
  static void ReturnInstance(std::shared_ptr<T> object) {
    Give(typeid(T), std::move(object));
  }

  static void Clear(const std::type_info& type);
  static void Clear();

 private:
  static std::shared_ptr<IClear> Take(const std::type_info& type);
  static void Give(const std::type_info& type, std::shared_ptr<IClear> object);
};

}  // namespace kelt
