#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

/// Describes Object and the base layer, which lies below the registry and so cannot describe itself.
void DescribeReflect(reflect::Registry& types);

void DescribeMath(reflect::Registry& types);
void DescribeBase(reflect::Registry& types);

}  // namespace kelt
