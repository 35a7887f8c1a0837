#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeGfx(reflect::Registry& types);

}  // namespace kelt
