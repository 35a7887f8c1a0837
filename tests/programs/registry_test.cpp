/*
 * Walks the registered classes and reports holes in their reflection data as test failures: types
 * that bases, getters or overloads use without a description, and constructible components that
 * cannot be copied as a template. Both tests take their classes from the registry at run time, so
 * a newly registered class is covered without a change here.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/reflect/class.h"
#include "platform/world/scene_object.h"
#include "support/client_test.h"

namespace kelt::test {
namespace {

using RegistryTest = ClientTest;

// Calls itself on the element and key types, so a container is searched down to the records inside
// it; a null inner type ends the descent.
void CollectUndescribed(const reflect::Type& type, const reflect::Member& member, std::set<std::string>& found) {
  if (type.record && !type.record().described()) found.insert(member.FullName() + " uses " + type.record().fullName());
  for (const reflect::Type* inner : {type.element, type.key}) {
    if (inner) CollectUndescribed(*inner, member, found);
  }
}

TEST_F(RegistryTest, EveryClassThatScriptsCanMeetIsDescribed) {
  std::set<std::string> gaps;
  for (const reflect::Class* type : reflect::AllClasses()) {
    for (const auto& base : type->bases()) {
      if (!base.type->described()) gaps.insert(type->name() + " derives from " + base.type->fullName());
    }
    for (const auto& member : type->members()) {
      if (member->internal || member->sort == reflect::Member::Sort::Event) continue;
      if (member->getter) CollectUndescribed(member->type(), *member, gaps);
      for (const reflect::Callable& overload : member->overloads) {
        for (const reflect::Type* used : overload.signature->parameters) CollectUndescribed(*used, *member, gaps);
        for (const reflect::Type* used : overload.signature->results) CollectUndescribed(*used, *member, gaps);
      }
    }
  }
  // The set has merged repeats, so two overloads with the same undescribed parameter fail once.
  for (const std::string& gap : gaps) ADD_FAILURE() << gap;
}

TEST_F(RegistryTest, EveryComponentCanBeClonedInATemplate) {
  for (const reflect::Class* type : reflect::AllClasses()) {
    if (!type->IsA(reflect::ClassOf<Component>()) || !type->constructible()) continue;
    const Ref<SceneObject> original = SceneObject::CreateTemplate(type->name());
    original->AddComponent(*type);
    EXPECT_TRUE(CopyAsTemplate(*original)->GetComponent(type->fullName()));
  }
  EXPECT_THAT(log.errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace kelt::test
