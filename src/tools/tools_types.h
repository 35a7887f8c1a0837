#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeTools(reflect::Registry& types);

}  // namespace kelt
