/*
 * Registers Tick with the reflection registry under a fixed name, by which its flags and Update
 * are described.
 */
#include "app/tick.h"
#include "platform/reflect/registry.h"

namespace kelt {

void DescribeTicks(reflect::Registry& types) {
  types.Class<Tick>("Vorn.Utils.Tick")
      .Constructor<>()
      .Field("isValid", &Tick::isValid)
      .Field("isPause", &Tick::isPause)
      .Method("Update", &Tick::Update);
}

}  // namespace kelt
