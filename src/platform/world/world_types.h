#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeWorld(reflect::Registry& types);

/// Connects the world to the application, and adds the built-in asset formats.
void InstallWorld();

}  // namespace kelt
