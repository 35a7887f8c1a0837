/*
 * Registers the SDK types with reflection, handing one registry to each piece.
 */
#include "sdk/sdk_types.h"

namespace kelt {

void DescribeSdk(reflect::Registry& types) {
  DescribeEditions(types);
  DescribeSDKHelper(types);
  DescribeSDKParent(types);
  DescribeAndroidSDKParent(types);
  DescribeAdapters(types);
}

}  // namespace kelt
