#include "render/render_types.h"

namespace kelt {

void DescribeRender(reflect::Registry&) {}

}  // namespace kelt
