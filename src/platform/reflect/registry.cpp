/*
 * Keeps one record for each C++ type and fills it in as builders describe classes and enums. A
 * record is made when its type is first mentioned, and can be found by name only once Publish has
 * named it. After Begin, the Add methods append members to that same record. The mutex guards only
 * the lookup by type, so describing classes must not overlap with lookups by name on another
 * thread.
 */
#include "platform/reflect/registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace kelt::reflect {
namespace {

struct Records {
  // Any thread may mention a type for the first time, as by parsing an enum.
  std::mutex mutex;
  // Elements of an unordered_map never move when it grows, so pointers to these records can be
  // kept anywhere.
  std::unordered_map<std::type_index, Class> byType;
  // Holds each record under its full name and, where that was free, its short name. The
  // transparent comparison lets a string_view be looked up without making a string.
  std::map<std::string, const Class*, std::less<>> byName;
  std::vector<const Class*> inOrder;
};

// Never torn down: the records are referred to from other statics.
Records& records() {
  static auto* const instance = new Records;
  return *instance;
}

// Also never torn down, since machines may outlive the statics of this file.
std::vector<ScriptedMember>& globals() {
  static auto* const described = new std::vector<ScriptedMember>;
  return *described;
}

// Copies the target's bytes and the defaults, so that the result needs nothing from the binding,
// which is often a temporary.
Callable ToCallable(const detail::Binding& binding) {
  Callable callable{binding.thunk, binding.signature};
  std::memcpy(callable.target, binding.target, sizeof callable.target);
  if (binding.defaults) callable.defaults = *binding.defaults;
  return callable;
}

void PushConstant(Stack& stack, const Callable& callable) { stack.Push(*detail::TargetOf<const Value*>(callable)); }

}  // namespace

// Makes an undescribed record on the first call for a type and returns the same one ever after.
Class& ClassOf(const std::type_info& type) {
  const std::lock_guard lock(records().mutex);
  return records().byType.try_emplace(type, type).first->second;
}

const Class* DescribedClass(const std::type_info& type) {
  // Asked for every object that goes to a script, and hashing a type means hashing its name.
  static thread_local std::unordered_map<const std::type_info*, const Class*> known;
  // Null only on this thread's first request for the type. The record is cached even while
  // undescribed, and described() is asked each time, so a later description is still noticed.
  const Class*& record = known[&type];
  if (!record) record = &ClassOf(type);
  return record->described() ? record : nullptr;
}

const Class* FindClass(std::string_view name) {
  const auto found = records().byName.find(name);
  return found == records().byName.end() ? nullptr : found->second;
}

const std::vector<const Class*>& AllClasses() { return records().inOrder; }

const std::vector<ScriptedMember>& ScriptedGlobals() { return globals(); }

void Registry::Global(std::string_view name, std::string_view form, std::string_view summary, std::string_view source) {
  globals().push_back({std::string(name), std::string(form), std::string(summary), std::string(source)});
}

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// A full name beats a short one. After "a.Panel" has also taken "Panel", a class whose full name
// is "Panel" replaces it there; in the other order "a.Panel" leaves "Panel" alone. Only two equal
// full names clash.
void Registry::Publish(reflect::Class& record, std::string_view fullName) {
  if (record.described_) Fail("{} is described twice", fullName);
  const auto holder = records().byName.find(fullName);
  if (holder != records().byName.end() && holder->second->fullName() == fullName) {
    Fail("two classes are named {}", fullName);
  }
  record.described_ = true;
  record.fullName_ = fullName;
  // Without a dot, rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
  record.name_ = fullName.substr(fullName.rfind('.') + 1);
  records().byName[record.fullName_] = &record;
  records().byName.try_emplace(record.name_, &record);
  records().inOrder.push_back(&record);
}

reflect::Class& Registry::BeginEnum(reflect::Class& record, std::string_view fullName) {
  Publish(record, fullName);
  record.isEnum_ = true;
  return record;
}

void Registry::AddEnumerator(reflect::Class& record, std::string_view name, int64_t value) {
  record.enumerators_.push_back({std::string(name), value});
}

void ClassBuilderBase::Begin(std::string_view fullName, std::initializer_list<Class::Base> bases,
                             const Operations& operations) {
  // Event listener classes come with an empty name: they get their operations but cannot be found
  // by name.
  if (!fullName.empty()) Registry::Publish(*record_, fullName);
  record_->bases_ = bases;
  record_->create_ = operations.create;
  record_->destroy_ = operations.destroy;
  record_->toObject_ = operations.toObject;
  record_->triviallyCopyable_ = operations.triviallyCopyable;
}

// Finds or makes the member. Only methods may share a name, as overloads.
Member& ClassBuilderBase::Add(std::string_view name, Member::Sort sort, bool isStatic) {
  for (const auto& member : record_->members_) {
    if (member->name != name) continue;
    if (sort != Member::Sort::Method || member->sort != sort) Fail("{} is described twice", member->FullName());
    // One overload that needs an instance makes the whole member an instance member.
    member->isStatic &= isStatic;
    return *member;
  }
  return *record_->members_.emplace_back(new Member{std::string(name), record_, sort, isStatic, internal_});
}

void ClassBuilderBase::AddMethod(std::string_view name, std::initializer_list<detail::Binding> overloads) {
  for (const detail::Binding& overload : overloads) {
    Add(name, Member::Sort::Method, !overload.signature->hasSelf).overloads.push_back(ToCallable(overload));
  }
}

void ClassBuilderBase::AddData(std::string_view name, Member::Sort sort, bool stored, const detail::Binding& getter,
                               const detail::Binding& setter) {
  Member& member = Add(name, sort, !getter.signature->hasSelf);
  if (getter.signature->results.empty()) Fail("{} has a getter without a result", member.FullName());
  if (stored && !setter.thunk) Fail("{} is stored but cannot be assigned", member.FullName());
  // A static member has no instance to be loaded into or copied with, so the request to store it
  // is dropped.
  member.stored = stored && !member.isStatic;
  member.getter = ToCallable(getter);
  if (setter.thunk) member.setter = ToCallable(setter);
}

void ClassBuilderBase::AddConstant(std::string_view name, const Type& type, Value value) {
  struct Constant {
    Value value;
    const Type* type;
    Signature signature{{}, {&type, 1}};
  };
  // The getter keeps bare pointers to the value and signature, so constants are never freed. Each
  // has its own allocation because the signature points at the type field beside it, and growth of
  // the vector must not move that.
  static auto* const constants = new std::vector<std::unique_ptr<Constant>>;
  const Constant& constant = *constants->emplace_back(new Constant{std::move(value), &type});
  AddData(name, Member::Sort::Constant, false, detail::MakeBinding(&PushConstant, &constant.signature, &constant.value),
          {});
}

// Acts on the last entry of the member list, so a member must have been added first.
void ClassBuilderBase::SetFormerName(std::string_view name) { record_->members_.back()->formerName = name; }

void ClassBuilderBase::AddScripted(ScriptedMember member) { record_->scripted_.push_back(std::move(member)); }

void ClassBuilderBase::HideTheRest() {
  // Add copies this flag into new members, so those described earlier stay visible.
  internal_ = true;
  if (record_->members_.empty()) record_->internal_ = true;
}

}  // namespace kelt::reflect
