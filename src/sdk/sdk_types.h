/*
 * Declares the registration of the SDK types: `DescribeSdk` is the entry point, and passes its
 * registry to the five pieces.
 */
#pragma once

#include "platform/reflect/fwd.h"

namespace kelt {

void DescribeSdk(reflect::Registry& types);

// Its pieces.
void DescribeEditions(reflect::Registry& types);
void DescribeSDKHelper(reflect::Registry& types);
void DescribeSDKParent(reflect::Registry& types);
void DescribeAndroidSDKParent(reflect::Registry& types);
void DescribeAdapters(reflect::Registry& types);

}  // namespace kelt
