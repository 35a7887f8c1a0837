/*
 * Declares the tools' registration entry point and the two steps it runs.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeTools(reflect::Registry& types);

void DescribeDebugComponents(reflect::Registry& types);
void DescribeLodData(reflect::Registry& types);

}  // namespace kelt
