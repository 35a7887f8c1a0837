/*
 * Makes a material when a shader is first asked for and hands back the same sheet from then on,
 * until Release destroys the materials.
 */
#include "platform/gfx/post/render_context.h"

#include "platform/base/error.h"

namespace kelt {

PropertySheet& PropertySheetFactory::Get(const Ref<Shader>& shader) {
  if (!shader) Fail("A property sheet needs a shader");
  PropertySheet& sheet = sheets_[shader];
  if (!sheet.material) sheet.material = New<Material>(shader);
  return sheet;
}

void PropertySheetFactory::Release() {
  for (const auto& [shader, sheet] : sheets_) DestroyImmediate(sheet.material);
  sheets_.clear();
}

}  // namespace kelt
