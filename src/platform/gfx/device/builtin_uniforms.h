#pragma once

#include <string_view>

#include "platform/gfx/shading/property_block.h"

namespace kelt {

struct DrawCall;

using BuiltinUniform = PropertyBlock::Value (*)(const DrawCall&);

/// What gives the value of a "kelt_" uniform of the shader prelude; null for any other name.
BuiltinUniform FindBuiltinUniform(std::string_view name);

}  // namespace kelt
