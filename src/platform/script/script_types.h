/*
 * Declares the registration of the script-facing types with the reflection registry.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeScript(reflect::Registry& types);

}  // namespace kelt
