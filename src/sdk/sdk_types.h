#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeSdk(reflect::Registry& types);

}  // namespace kelt
