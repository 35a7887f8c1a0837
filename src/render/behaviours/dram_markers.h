#pragma once

#include "platform/world/component.h"

namespace kelt {

// These only mark the objects of a cut scene, for scripts to find.

class DramEvent final : public Component {};
class DramTimeLine final : public Component {};

}  // namespace kelt
