/*
 * Converts between live post-processing objects and plain records. `Of` reads a volume or a layer
 * into a record, and `Build` makes a volume object from one. The two must stay in step: a new
 * field has to be read in one and written back in the other, or it is lost on the way.
 */
#include "render/post_process/save_layer_data.h"

#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "platform/physics/box_collider.h"
#include "platform/world/layers.h"
#include "platform/world/scene_object.h"

namespace kelt {

SaveVolumeData SaveVolumeData::Of(const PostProcessVolume& volume) {
  const Transform& place = volume.transform();
  // A global volume is saved with a zero collider even if it has a box, and `Build` gives it none.
  const Ref<BoxCollider> box = volume.isGlobal ? nullptr : volume.GetComponent<BoxCollider>();
  return {.name = volume.name(),
          .selfLayer = volume.owner().layer(),
          .position = place.localPosition(),
          .rotation = place.localEulerAngles(),
          .scale = place.localScale(),
          .isGlobal = volume.isGlobal,
          .blendDistance = volume.blendDistance,
          .weight = volume.weight,
          .priority = volume.priority,
          .colliderSize = box ? box->size() : Vector3::Zero(),
          .colliderCenter = box ? box->center() : Vector3::Zero()};
}

Ref<PostProcessVolume> SaveVolumeData::Build(const Ref<Transform>& root) const {
  const Ref<SceneObject> object = SceneObject::Create(name);
  object->SetLayer(selfLayer);
  Transform& place = object->transform();
  // The parent comes first, because the values set below are relative to it.
  place.SetParent(root);
  place.SetLocalPosition(position);
  place.SetLocalEulerAngles(rotation);
  place.SetLocalScale(scale);

  const Ref<PostProcessVolume> volume = object->AddComponent<PostProcessVolume>();
  volume->isGlobal = isGlobal;
  volume->blendDistance = blendDistance;
  volume->weight = weight;
  volume->priority = priority;
  if (!isGlobal) {
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    // A trigger detects overlap without blocking other bodies.
    box->SetIsTrigger(true);
    box->SetSize(colliderSize);
    box->SetCenter(colliderCenter);
  }
  return volume;
}

SaveLayerData SaveLayerData::Of(const PostProcessLayer& layer, const std::vector<Ref<PostProcessVolume>>& volumes) {
  SaveLayerData data;
  for (int number = 0; number < Layers::kCount; ++number) {
    // Goes through the mask bit by bit, so the numbers come out in ascending order and without
    // duplicates.
    if ((layer.volumeLayer & Layers::Bit(number)) && !Layers::LayerToName(number).empty())
      data.layers.push_back(number);
  }
  for (const Ref<PostProcessVolume>& volume : volumes) {
    if (volume) data.volumes.push_back(SaveVolumeData::Of(*volume));
  }
  return data;
}

// The reverse of the loop in `Of`: layers 3 and 8 give Bit(3) | Bit(8). An empty list gives 0, and
// a repeated number changes nothing.
int SaveLayerData::layerMask() const {
  int mask = 0;
  for (const int layer : layers) mask |= Layers::Bit(layer);
  return mask;
}

}  // namespace kelt
