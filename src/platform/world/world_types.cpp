#include "platform/world/world_types.h"

#include "platform/base/application.h"
#include "platform/reflect/registry.h"
#include "platform/world/content/content_types.h"
#include "platform/world/layers.h"
#include "platform/world/lifecycle.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

using Name = std::string_view;

// The lookups that a scene object and its components share.
template <class T>
reflect::ClassBuilder<T> DescribeLookups(reflect::ClassBuilder<T> type) {
  static constexpr auto objectOf = [](T& self) -> SceneObject& { return self.transform().owner(); };
  return type.Property("transform", &T::transform)
      .Method("GetComponent", [](T& self, Name name) { return objectOf(self).GetComponent(name); })
      .Method("GetComponents", [](T& self, Name name) { return objectOf(self).GetComponents(name); })
      .Method("GetComponentInChildren",
              [](T& self, Name name, bool inactive) { return objectOf(self).GetComponentInChildren(name, inactive); })
      .Method("GetComponentsInChildren",
              [](T& self, Name name, bool inactive) { return objectOf(self).GetComponentsInChildren(name, inactive); })
      .Method("GetComponentInParent",
              [](T& self, Name name, bool inactive) { return objectOf(self).GetComponentInParent(name, inactive); });
}

std::vector<Ref<Component>> FindComponents(Name className, bool includeInactive) {
  std::vector<Ref<Component>> found;
  const reflect::Class* const type = reflect::FindClass(className);
  if (!type || !type->IsA(reflect::ClassOf<Component>())) return found;
  for (Object* object : Objects::OfClass(*type)) {
    auto* const component = static_cast<Component*>(object);
    const SceneObject& owner = component->owner();
    if (includeInactive ? !owner.isTemplate() : owner.activeInHierarchy()) found.push_back(component);
  }
  return found;
}

void DescribeSceneObject(reflect::Registry& types) {
  DescribeLookups(types.Class<SceneObject, Object>("SceneObject"))
      .Method("New", WithDefaults(&SceneObject::Create, "New Object"))
      .Method("Find", &SceneObject::Find)
      .Method("FindWithTag", &SceneObject::FindWithTag)
      .Method("FindAllWithTag", &SceneObject::FindAllWithTag)
      .Method("FindComponents", &FindComponents)
      .Method(
          "Instantiate",
          [](SceneObject& original, const Ref<Transform>& parent) { return Instantiate(&original, parent); },
          [](SceneObject& original, Vector3 position, Quaternion rotation) {
            return Instantiate(&original, position, rotation);
          })
      .Property("tag", &SceneObject::tag, &SceneObject::SetTag)
      .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
      .Property("activeSelf", &SceneObject::activeSelf)
      .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
      .Method("SetActive", &SceneObject::SetActive)
      .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
      .Method("AddComponent", [](SceneObject& self, Name className) { return self.AddComponent(className); })
      .Method("SendMessage", Overload<Name>(&SceneObject::SendMessage),
              Overload<Name, const reflect::Value&>(&SceneObject::SendMessage));
}

void DescribeComponent(reflect::Registry& types) {
  DescribeLookups(types.Class<Component, Object>("Component"))
      .Property("owner", &Component::owner)
      .Stored("enabled", &Component::enabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::isActiveAndEnabled)
      .Method("StopTask", &Component::StopTask)
      .Method("StopAllTasks", &Component::StopAllTasks)
      .Method("Invoke", &Component::Invoke)
      .Method("InvokeRepeating", &Component::InvokeRepeating)
      .Method("CancelInvoke", WithDefaults(&Component::CancelInvoke, ""))
      .Method("IsInvoking", WithDefaults(&Component::IsInvoking, ""));
}

void DescribeTransform(reflect::Registry& types) {
  types.Class<Transform, Component>("Transform")
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("rotation", &Transform::rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("lossyScale", &Transform::lossyScale)
      .Property("right", &Transform::right)
      .Property("up", &Transform::up)
      .Property("forward", &Transform::forward, &Transform::SetForward)
      .Property("localToWorldMatrix", &Transform::localToWorldMatrix)
      .Method("Translate", &Transform::Translate)
      .Method("Rotate", &Transform::Rotate)
      .Method("RotateAround", &Transform::RotateAround)
      .Method("LookAt", WithDefaults(&Transform::LookAt, Vector3::Up()))
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
      .Property("parent", &Transform::parent,
                [](Transform& self, const Ref<Transform>& parent) { self.SetParent(parent); })
      .Property("root", &Transform::root)
      .Property("childCount", &Transform::childCount)
      .Property("children", &Transform::children)
      .Method("SetParent", WithDefaults(&Transform::SetParent, true))
      .Method("IsChildOf", &Transform::IsChildOf)
      .Method("GetChild", &Transform::GetChild)
      .Method("Find", &Transform::Find)
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex);
}

}  // namespace

void DescribeWorld(reflect::Registry& types) {
  DescribeSceneObject(types);
  DescribeComponent(types);
  DescribeTransform(types);
  types.Class<Layers>("Layers")
      .Field("custom", &Layers::custom)
      .Method("NameToLayer", &Layers::NameToLayer)
      .Method("LayerToName", &Layers::LayerToName)
      .Method("GetMask", &Layers::GetMask);
  types.Class<AsyncOperation>("AsyncOperation")
      .Property("isDone", &AsyncOperation::isDone)
      .Property("progress", &AsyncOperation::progress)
      .Property("priority", &AsyncOperation::priority, &AsyncOperation::SetPriority)
      .Method("OnCompleted", &AsyncOperation::OnCompleted);
  types.Class<TaskHandle>("TaskHandle").Property("running", &TaskHandle::running).Method("Stop", &TaskHandle::Stop);
  DescribeContent(types);
}

void InstallWorld() {
  Application::pauseChanged().Add(&Lifecycle::BroadcastPause);
  Application::focusChanged().Add(&Lifecycle::BroadcastFocus);
  InstallContent();
}

}  // namespace kelt
