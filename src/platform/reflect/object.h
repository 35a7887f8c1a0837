#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/fwd.h"
#include "platform/reflect/ref.h"

namespace kelt {

/// The base of whatever has an identity and an explicit end: scene objects, components and assets. Main thread only.
///
/// An object lives until it is destroyed, however many Refs there are. Its memory, and so its C++ destructor, waits for
/// the end of the frame, which makes it safe for an object to be destroyed beneath one of its own methods.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return line_->id; }
  /// A component has the name of its scene object.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  /// "name (Class)".
  std::string ToString() const;
  const reflect::Class& GetClass() const;

  /// False from the moment destruction has finished; the same as testing a Ref.
  bool alive() const { return line_->object != nullptr; }
  /// True from the moment destruction begins.
  bool dying() const { return dying_; }
  Lifeline* lifeline() const { return line_; }

  /// Frees the memory of the objects destroyed so far. The frame loop calls this.
  static void FreeDestroyed();

 protected:
  Object();

  /// Runs once, when the object is destroyed, while Refs to it still test true. An asset frees its data here.
  virtual void Dispose() {}
  /// False for an object that only goes with its owner.
  virtual bool CanBeDestroyed() const { return true; }

 private:
  friend class Objects;
  friend void DestroyImmediate(const Ref<Object>& object);

  Lifeline* line_;
  std::string name_;
  reflect::Class* class_ = nullptr;
  size_t indexInClass_ = 0;
  bool dying_ = false;
};

/// Owns every living object, filed by class.
class Objects {
 public:
  /// Takes ownership of a newly constructed object.
  static void Adopt(Object* object);
  /// Every living object for which `isWanted` holds, oldest first. The test may depend only on an object's class.
  static std::vector<Object*> OfKind(bool (*isWanted)(const Object*));
  static std::vector<Object*> OfClass(const reflect::Class& type);
  static size_t count();

  /// Every living T: templates, inactive objects and assets included.
  template <class T>
  static std::vector<Ref<T>> All() {
    std::vector<Ref<T>> found;
    for (Object* object : OfKind([](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; })) {
      found.emplace_back(static_cast<T*>(object));
    }
    return found;
  }

 private:
  friend void DestroyImmediate(const Ref<Object>& object);
  static void Forget(Object& object);
};

/// Makes an asset or another free-standing object. Scene objects come from `SceneObject::Create`, components from
/// `AddComponent`.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  Objects::Adopt(object);
  return object;
}

/// Destroys the object now. Does nothing for an empty Ref or an object that is already dying.
void DestroyImmediate(const Ref<Object>& object);

/// Destroys the object at the end of the frame, or of the first frame after `delay` scaled seconds.
void Destroy(const Ref<Object>& object, float delay = 0);

/// Carries out the `Destroy` calls that are due. The frame loop calls this.
void DestroyPending();

}  // namespace kelt
