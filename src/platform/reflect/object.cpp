/*
 * Tracks every adopted Object by class and ends its life in stages. Destroy queues a Ref,
 * DestroyPending carries out what is due, DestroyImmediate disposes of the object and cuts its
 * Refs loose, and FreeDestroyed finally releases the memory. All of them share one Population,
 * which is neither locked nor torn down.
 */
#include "platform/reflect/object.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/reflect/class.h"

namespace kelt {
namespace {

struct Appointment {
  Ref<Object> object;
  float time;
};

struct Population {
  std::unordered_map<const reflect::Class*, std::vector<Object*>> byClass;
  size_t count = 0;
  int lastId = 0;
  std::vector<Ref<Object>> doomed;
  std::vector<Appointment> doomedLater;
  std::vector<Object*> destroyed;
};

// Never torn down: statics that hold Refs may outlive any other static.
Population& population() {
  static auto* const instance = new Population;
  return *instance;
}

template <class IsWanted>
std::vector<Object*> Collect(IsWanted isWanted) {
  std::vector<Object*> found;
  for (const auto& [type, objects] : population().byClass) {
    // Objects are filed by exact class, so testing the first one answers for the whole list.
    if (!objects.empty() && isWanted(objects.front())) found.insert(found.end(), objects.begin(), objects.end());
  }
  std::ranges::sort(found, {}, &Object::GetInstanceID);
  return found;
}

}  // namespace

void Lifeline::Drop() {
  if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void ThrowNullReference(const std::type_info& type) {
  throw reflect::NullReference(reflect::ClassOf(type).name() + " is null or destroyed");
}

Object::Object() : line_(new Lifeline{.object = this, .id = ++population().lastId}) {}

Object::~Object() {
  // The Lifeline can outlast the object while Refs hold it, so they must find null here and not a
  // stale address.
  line_->object = nullptr;
  line_->Drop();
}

std::string Object::ToString() const { return fmt::format("{} ({})", name(), GetClass().name()); }

const reflect::Class& Object::GetClass() const { return class_ ? *class_ : reflect::ClassOf(typeid(*this)); }

void Object::FreeDestroyed() {
  // A destructor may destroy further objects.
  std::vector<Object*>& destroyed = population().destroyed;
  // Walks by index, because a push during the loop may reallocate the vector and invalidate
  // iterators.
  for (size_t i = 0; i < destroyed.size(); ++i) delete destroyed[i];
  destroyed.clear();
}

void Objects::Adopt(Object* object) {
  // Works only after construction has finished: inside a base constructor typeid would name the
  // base class.
  object->class_ = &reflect::ClassOf(typeid(*object));
  std::vector<Object*>& peers = population().byClass[object->class_];
  object->indexInClass_ = peers.size();
  peers.push_back(object);
  ++population().count;
}

void Objects::Forget(Object& object) {
  std::vector<Object*>& peers = population().byClass[object.class_];
  // Fills the gap with the last object, so removal takes constant time but disturbs the order,
  // which Collect restores by sorting on id.
  peers.back()->indexInClass_ = object.indexInClass_;
  peers[object.indexInClass_] = peers.back();
  peers.pop_back();
  --population().count;
}

std::vector<Object*> Objects::OfKind(bool (*isWanted)(const Object*)) { return Collect(isWanted); }

std::vector<Object*> Objects::OfClass(const reflect::Class& type) {
  return Collect([&](const Object* object) { return object->GetClass().IsA(type); });
}

size_t Objects::count() { return population().count; }

void DestroyImmediate(const Ref<Object>& ref) {
  Object* const object = ref.get();
  if (!object || object->dying_) return;
  if (!object->CanBeDestroyed()) return Log::Error("{} cannot be destroyed on its own", object->ToString());
  // Set before Dispose, so a hook that destroys the same object again returns early. The Lifeline
  // is cleared only afterwards.
  object->dying_ = true;
  Guarded([&] { object->Dispose(); });
  Objects::Forget(*object);
  object->line_->object = nullptr;
  population().destroyed.push_back(object);
}

void Destroy(const Ref<Object>& object, float delay) {
  if (!object) return;
  if (delay > 0) return population().doomedLater.push_back({object, Time::time() + delay});
  population().doomed.push_back(object);
}

// Each Ref is copied before use, since a hook that calls Destroy may reallocate the queue.
void DestroyPending() {
  std::vector<Ref<Object>>& doomed = population().doomed;
  std::erase_if(population().doomedLater, [&](const Appointment& appointment) {
    // An appointment whose object is already gone counts as due, which removes it;
    // DestroyImmediate ignores the empty Ref.
    const bool due = !appointment.object || appointment.time <= Time::time();
    if (due) doomed.push_back(appointment.object);
    return due;
  });
  // A destruction hook may doom further objects.
  for (size_t i = 0; i < doomed.size(); ++i) DestroyImmediate(Ref<Object>(doomed[i]));
  doomed.clear();
}

}  // namespace kelt
