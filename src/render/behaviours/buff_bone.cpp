/*
 * Start pairs the names in guadian with the templates in effect by position, and Attach puts an
 * instance of each template on its bone.
 */
#include "render/behaviours/buff_bone.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/world/scene_object.h"

namespace kelt {

Ref<Transform> Buff_Bone::MyFindChild(Transform& parent, std::string_view name) {
  if (const Ref<Transform> found = parent.Find(name)) return found;
  // Depth first: everything below one child is searched before the next child, so a deep match
  // there comes before a shallower one further on.
  for (Transform* child : parent.childSpan()) {
    if (const Ref<Transform> found = MyFindChild(*child, name)) return found;
  }
  return nullptr;
}

void Buff_Bone::Start() {
  const std::vector<std::string> names = text::Split(guadian, ',');
  // The shorter list sets the count. An empty slot is skipped without shifting later pairs.
  for (size_t i = 0; i < names.size() && i < effect.size(); ++i) {
    if (const Ref<SceneObject> original = effect[i]; original && Role) Attach(original, names[i]);
  }
}

void Buff_Bone::Attach(const Ref<SceneObject>& original, const std::string& boneName) {
  Log::Info("================buff特效 {}挂载到了: {}", original->name(), boneName);
  const Ref<Transform> bone = MyFindChild(Role->transform(), boneName);
  if (!bone) return;
  nowEffectObj = Instantiate(original, bone);
  nowEffectObj->transform().SetLocalPosition({});
  nowEffectObj->transform().SetLocalRotation({});
}

}  // namespace kelt
