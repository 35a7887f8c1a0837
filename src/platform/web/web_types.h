/*
 * Declares the one call that registers the web classes for reflection.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeWeb(reflect::Registry& types);

}  // namespace kelt
