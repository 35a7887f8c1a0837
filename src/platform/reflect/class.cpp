/*
 * Implements what can be asked of a described class: its names, its place among its bases, its
 * members, its enumerators and new instances. Searches through bases recurse depth first in the
 * order the bases were described, so the first match wins.
 */
#include "platform/reflect/class.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace kelt::reflect {
namespace {

std::string Demangle(const std::type_info& type) {
  // The demangler allocates its result with malloc, hence std::free. It returns null on failure,
  // and the raw name then serves.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                    std::free);
  return name ? name.get() : type.name();
}

std::string WithoutScopeOrArguments(const std::string& cppName) {
  // Arguments go first, since they may hold colons too: "std::vector<kelt::Mesh>" becomes
  // "std::vector", then "vector". Without a colon, rfind gives npos, and adding 1 wraps to 0,
  // which keeps the whole name.
  const std::string plain = cppName.substr(0, cppName.find('<'));
  return plain.substr(plain.rfind(':') + 1);
}

}  // namespace

// name_ is made from fullName_, so fullName_ must stay declared before it.
Class::Class(const std::type_info& cppType) : fullName_(Demangle(cppType)), name_(WithoutScopeOrArguments(fullName_)) {}

int Class::Distance(const Class& base) const {
  if (this == &base) return 0;
  for (const Base& own : bases_) {
    // A miss is -1 and must be tested before adding 1, or it would pass for distance 0.
    if (const int distance = own.type->Distance(base); distance >= 0) return distance + 1;
  }
  return -1;
}

void* Class::UpcastThroughBases(void* address, const Class& base) const {
  for (const Base& own : bases_) {
    // A base may lie at another address within the object, so each step converts the pointer
    // before going further up.
    if (void* const found = own.type->Upcast(own.upcast(address), base)) return found;
  }
  return nullptr;
}

const Member* Class::FindMember(std::string_view name) const {
  for (const auto& member : members_) {
    if (member->name == name) return member.get();
  }
  for (const Base& base : bases_) {
    if (const Member* const member = base.type->FindMember(name)) return member;
  }
  return nullptr;
}

std::vector<const Member*> Class::StoredMembers() const {
  std::vector<const Member*> stored;
  for (const Base& base : bases_) {
    for (const Member* member : base.type->StoredMembers()) stored.push_back(member);
  }
  for (const auto& member : members_) {
    if (!member->stored) continue;
    // A stored member replaces an inherited one of the same name, and takes its place at the end
    // of the list.
    std::erase_if(stored, [&](const Member* inherited) { return inherited->name == member->name; });
    stored.push_back(member.get());
  }
  return stored;
}

std::optional<int64_t> Class::EnumValue(std::string_view name) const {
  const auto found = std::ranges::find(enumerators_, name, &Enumerator::name);
  return found == enumerators_.end() ? std::nullopt : std::optional(found->value);
}

std::string Class::EnumName(int64_t value) const {
  const auto found = std::ranges::find(enumerators_, value, &Enumerator::value);
  return found == enumerators_.end() ? std::to_string(value) : found->name;
}

void* Class::Construct() const {
  if (!create_) Fail("{} has no default constructor", name_);
  return create_();
}

Instance Class::Create() const {
  if (const Class* component = FindClass("Component"); component && IsA(*component)) {
    Fail("{} is a component: add it to a scene object", name_);
  }
  void* const address = Construct();
  // Other instances are owned by the shared pointer, which ends them with destroy_; an Object is
  // handed to Objects instead.
  if (!isObject()) return {this, address, nullptr, std::shared_ptr<void>(address, destroy_)};
  Objects::Adopt(ToObject(address));
  return {this, address, ToObject(address)};
}

Object* Class::CreateUnowned() const { return ToObject(Construct()); }

}  // namespace kelt::reflect
