/*
 * Describes Object itself, then passes the same registry on to the math and base layers; a script
 * may leave out the last argument of Destroy, which is then 0.
 */
#include "platform/reflect/reflect_types.h"

#include "platform/reflect/registry.h"

namespace kelt {

void DescribeReflect(reflect::Registry& types) {
  types.Class<Object>("Object")
      .Property("name", &Object::name, &Object::SetName)
      .Property("className", [](const Object& object) { return object.GetClass().name(); })
      .Method("GetInstanceID", &Object::GetInstanceID)
      .Method("ToString", &Object::ToString)
      .Method("Destroy", WithDefaults(&Destroy, 0))
      .Method("DestroyImmediate", &DestroyImmediate);
  DescribeMath(types);
  DescribeBase(types);
}

}  // namespace kelt
