#pragma once

#include "platform/animation/clip_data.h"

namespace kelt {

class Json;

/// Reads the JSON of an .anim file. Throws an Error that names the track at fault.
ClipData ReadClipSource(const Json& source);

}  // namespace kelt
