#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

/// Also adds the framework's two effects to the post-processing stack.
void DescribePostProcessing(reflect::Registry& types);

}  // namespace kelt
