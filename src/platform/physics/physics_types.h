/*
 * Declares the call that adds the physics classes to a registry.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribePhysics(reflect::Registry& types);

}  // namespace kelt
