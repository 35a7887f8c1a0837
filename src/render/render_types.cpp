#include "render/render_types.h"

#include "render/post_process/post_process_types.h"

namespace kelt {

void DescribeRender(reflect::Registry& types) { DescribePostProcessing(types); }

}  // namespace kelt
