#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeAnimation(reflect::Registry& types);

/// Adds the clip and controller formats, and gives every Animated component its place in the frame.
void InstallAnimation();

}  // namespace kelt
