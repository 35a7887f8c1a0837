/*
 * Declares the functions that enter the update's classes into the reflection registry.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeUpdate(reflect::Registry& types);

void DescribeVersionMgr(reflect::Registry& types);
void DescribeLauncher(reflect::Registry& types);

}  // namespace kelt
