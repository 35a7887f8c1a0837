#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeMedia(reflect::Registry& types);

/// Adds the sound format, and gives sound its place in the frame.
void InstallMedia();

}  // namespace kelt
