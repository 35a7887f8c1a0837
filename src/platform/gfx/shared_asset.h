#pragma once

#include <string_view>

#include "platform/reflect/object.h"

namespace kelt {

/// The asset in `slot`, which `make` fills at first use and again after someone has destroyed it.
template <class T, class Make>
const Ref<T>& SharedAsset(Ref<T>& slot, std::string_view name, Make make) {
  if (!slot) {
    slot = make();
    slot->SetName(std::string(name));
  }
  return slot;
}

}  // namespace kelt
