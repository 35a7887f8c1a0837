/*
 * Lists the enabled projectors in the order of enabling and works out a projector's matrix from
 * its transform and lens values.
 */
#include "platform/gfx/lighting/projector.h"

#include "platform/gfx/cameras/lens.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

std::vector<Projector*> enabledProjectors;

}  // namespace

// This is the live list, so enabling or disabling a projector while looping over it invalidates
// the loop's iterators.
const std::vector<Projector*>& Projector::running() { return enabledProjectors; }

Matrix4x4 Projector::worldToProjection() const { return ProjectionOf(*this, aspectRatio) * ViewFrom(transform()); }

void Projector::OnEnable() { enabledProjectors.push_back(this); }
void Projector::OnDisable() { std::erase(enabledProjectors, this); }

}  // namespace kelt
