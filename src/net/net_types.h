/*
 * Declares the function that describes the net types to a reflection registry.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeNet(reflect::Registry& types);

}  // namespace kelt
