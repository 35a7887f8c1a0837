/*
 * Declares the one call that registers the UI's types.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeUi(reflect::Registry& types);

}  // namespace kelt
