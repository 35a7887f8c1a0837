#pragma once

#include "platform/base/settings_store.h"

namespace kelt {

/// The settings store under raw keys, saved at quit or by `Save`. `Util` has the prefixed keys, saved at once.
class LocalPrefs : public SettingsStore {};

}  // namespace kelt
