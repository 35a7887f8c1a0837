/*
 * Declares the call through which InstallClient registers the app's types.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeApp(reflect::Registry& types);

}  // namespace kelt
