/*
 * Declares the two set-up steps for content: describing its classes, and installing its formats
 * and hooks.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeContent(reflect::Registry& types);
void InstallContent();

}  // namespace kelt
