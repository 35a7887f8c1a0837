#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeUpdate(reflect::Registry& types);

}  // namespace kelt
