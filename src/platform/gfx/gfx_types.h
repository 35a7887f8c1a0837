/*
 * Declares the functions that describe the graphics types to a reflection registry, one for each
 * area, and the one that calls them all.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeGfx(reflect::Registry& types);

// The subfolders' shares of it.
void DescribeTextures(reflect::Registry& types);
void DescribeShading(reflect::Registry& types);
void DescribeMeshes(reflect::Registry& types);
void DescribeRenderers(reflect::Registry& types);
void DescribeCameras(reflect::Registry& types);
void DescribeLighting(reflect::Registry& types);
void DescribePostProcessingStack(reflect::Registry& types);

}  // namespace kelt
