#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeParticles(reflect::Registry& types);

}  // namespace kelt
