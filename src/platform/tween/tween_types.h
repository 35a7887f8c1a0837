#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeTween(reflect::Registry& types);

/// Gives tweens their place in the frame.
void InstallTween();

}  // namespace kelt
