#pragma once

#include <memory>

namespace kelt::GameResource {

/// The base of a manager that is made, and initialised, on first use.
template <class T>
class ResourceSingleton {
 public:
  virtual ~ResourceSingleton() = default;

  static T& Instance() {
    if (!m_instance) {
      m_instance = std::make_unique<T>();
      m_instance->Init();
    }
    return *m_instance;
  }

  virtual bool Init() { return true; }
  /// Destroys the instance, so an override calls this last. The next use makes a new one.
  virtual bool UnInit() {
    m_instance.reset();
    return true;
  }

 private:
  static inline std::unique_ptr<T> m_instance;
};

}  // namespace kelt::GameResource
