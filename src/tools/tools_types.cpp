/*
 * Passes one registry to both groups of tool types in turn.
 */
#include "tools/tools_types.h"

namespace kelt {

void DescribeTools(reflect::Registry& types) {
  DescribeDebugComponents(types);
  DescribeLodData(types);
}

}  // namespace kelt
