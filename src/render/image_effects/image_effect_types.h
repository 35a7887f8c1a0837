/*
 * Declares the function that registers the image effects' types for scripts.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeImageEffects(reflect::Registry& types);

}  // namespace kelt
