#pragma once

// For the factory and the descriptions, the only two that name adapter classes.

#include "sdk/adapters/android/alofa_adapters.h"
#include "sdk/adapters/android/checking_adapters.h"
#include "sdk/adapters/android/overseas_adapters.h"
#include "sdk/adapters/android/vaskor_adapters.h"
#include "sdk/adapters/pc/account_server_adapters.h"
#include "sdk/adapters/pc/kormel_pc_sdk_helper.h"
#include "sdk/adapters/pc/launch_payload_adapters.h"
#include "sdk/adapters/pc/launcher_library_adapters.h"
#include "sdk/adapters/pc/norvex_pc_sdk_helper.h"
#include "sdk/adapters/pc/varnesk_pc_sdk_parent.h"
#include "sdk/adapters/stub_adapters.h"
#include "sdk/adapters/yotr_sdk_helper.h"
