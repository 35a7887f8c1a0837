#include "scene/scene_types.h"

namespace kelt {

void DescribeScene(reflect::Registry&) {}

}  // namespace kelt
