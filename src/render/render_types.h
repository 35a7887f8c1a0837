/*
 * Declares the single entry point that registers the rendering types.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeRender(reflect::Registry& types);

}  // namespace kelt
