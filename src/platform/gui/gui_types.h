#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeGui(reflect::Registry& types);

}  // namespace kelt
