#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeAssetConst(reflect::Registry& types);
void DescribeResourcer(reflect::Registry& types);

void DescribeAssets(reflect::Registry& types);

/// Derives the paths and defaults that depend on the application. Runs before the project's settings are applied.
void InstallAssets();

}  // namespace kelt
