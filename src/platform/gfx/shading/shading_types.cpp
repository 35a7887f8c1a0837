/*
 * Describes property blocks, shaders and materials to the reflection registry, so that scripts can
 * use them. The marshaller at the top converts property ids for the bound methods that take or
 * return one. DescribeShading is the entry point: it registers the block itself and hands the
 * registry on for the other two classes, and blocks and materials share one list of value
 * accessors.
 */
#include "platform/gfx/gfx_types.h"
#include "platform/gfx/shading/material.h"
#include "platform/reflect/registry.h"

namespace kelt {

// Scripts give a property by its name, or by the number from `Shader.PropertyToID`.
template <>
struct reflect::Marshal<PropertyId> {
  // Declared as any kind because both strings and numbers are accepted; Read does the checking.
  static constexpr Type type{Kind::Any};
  static PropertyId Read(Stack& stack, int slot) {
    // A string becomes an id through PropertyId's constructor, so a name not seen before is added
    // to the table and does not fail.
    if (stack.KindAt(slot) == Kind::String) return stack.ReadString(slot);
    // FromValue throws for a number that no name has been given.
    return PropertyId::FromValue(Marshal<int>::Read(stack, slot));
  }
  // Scripts get the plain number, which Read takes back, so they can look a name up once and keep
  // the result.
  static void Push(Stack& stack, PropertyId id) { stack.PushInteger(id.value()); }
};

namespace {

// Holder must have all ten accessors under these names, and none may be overloaded, or taking its
// address becomes ambiguous.
template <class Holder>
void DescribeValues(reflect::ClassBuilder<Holder>& holder) {
  holder.Method("SetFloat", &Holder::SetFloat)
      .Method("SetVector", &Holder::SetVector)
      .Method("SetColor", &Holder::SetColor)
      .Method("SetMatrix", &Holder::SetMatrix)
      .Method("SetTexture", &Holder::SetTexture)
      .Method("GetFloat", &Holder::GetFloat)
      .Method("GetVector", &Holder::GetVector)
      .Method("GetColor", &Holder::GetColor)
      .Method("GetMatrix", &Holder::GetMatrix)
      .Method("GetTexture", &Holder::GetTexture);
}

// Reading isSupported is not a plain lookup: it compiles passes that have no variant yet.
// PropertyToID returns a PropertyId, which Push turns into a number.
void DescribeShader(reflect::Registry& types) {
  types.Class<Shader, Asset>("Shader")
      .Method("Find", &Shader::Find)
      .Method("WarmupAll", &Shader::WarmupAll)
      .Method("PropertyToID", [](std::string_view name) { return PropertyId(name); })
      .Property("globals", &Shader::globals)
      .Method("EnableKeyword", &Shader::EnableKeyword)
      .Method("DisableKeyword", &Shader::DisableKeyword)
      .Method("IsKeywordEnabled", &Shader::IsKeywordEnabled)
      .Field("globalMaximumLOD", &Shader::globalMaximumLOD)
      .Property("isSupported", &Shader::isSupported)
      .Property("renderQueue", &Shader::renderQueue)
      .Property("passCount", &Shader::passCount);
}

void DescribeMaterial(reflect::Registry& types) {
  // The builder needs a name, since DescribeValues takes it by non-const reference and a temporary
  // would not bind.
  auto material = types.Class<Material, Asset>("Material");
  DescribeValues(material);
  material.Constructor<Ref<Shader>>()
      .Property("default", &Material::Default)
      .Method("Clone", &Material::Clone)
      .Property("shader", &Material::shader, &Material::SetShader)
      .Property("passCount", &Material::passCount)
      .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
      .Property("color", &Material::color, &Material::SetMainColor)
      .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
      .Property("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
      .Property("mainTextureOffset", &Material::mainTextureOffset, &Material::SetMainTextureOffset)
      .Method("GetTag", &Material::GetTag)
      .Method("HasProperty", &Material::HasProperty)
      .Method("GetTextureScale", &Material::GetTextureScale)
      .Method("SetTextureScale", &Material::SetTextureScale)
      .Method("GetTextureOffset", &Material::GetTextureOffset)
      .Method("SetTextureOffset", &Material::SetTextureOffset)
      .Method("EnableKeyword", &Material::EnableKeyword)
      .Method("DisableKeyword", &Material::DisableKeyword)
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
}

}  // namespace

void DescribeShading(reflect::Registry& types) {
  auto block = types.Class<PropertyBlock>("PropertyBlock");
  DescribeValues(block);
  block.Constructor<>().Property("isEmpty", &PropertyBlock::isEmpty).Method("Clear", &PropertyBlock::Clear);
  DescribeShader(types);
  DescribeMaterial(types);
}

}  // namespace kelt
