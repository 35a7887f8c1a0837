#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeScene(reflect::Registry& types);

}  // namespace kelt
