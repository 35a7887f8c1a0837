#include "tools/tools_types.h"

namespace kelt {

void DescribeTools(reflect::Registry&) {}

}  // namespace kelt
