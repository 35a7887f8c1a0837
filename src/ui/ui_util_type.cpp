#include "platform/gfx/textures/texture_2d.h"
#include "platform/reflect/registry.h"
#include "ui/ui_util.h"

namespace kelt {

/// Scripts pass a scene object or a component.
template <>
struct reflect::Marshal<UIUtil::Target> {
  static constexpr Type type = Marshal<Object>::type;
  static UIUtil::Target Read(Stack& stack, int slot) { return Marshal<Object>::Read(stack, slot); }
};

namespace {

using Builder = reflect::ClassBuilder<UIUtil>;
using Target = UIUtil::Target;
using Text = const std::string&;

void DescribeFinders(Builder& util) {
  using Names = const std::vector<std::string>&;
  util.Method(
          "GetChildByName", [](Target parent, std::string_view name) { return UIUtil::GetChildByName(parent, name); },
          [](Target parent, Text component, std::string_view name, std::optional<bool> deep) {
            return UIUtil::GetChildByName(parent, component, name, deep.value_or(false));
          })
      .Method("GetChildrenByName", Overload<Target, Text, Names>(&UIUtil::GetChildrenByName),
              Overload<Target, Text, bool, Names>(&UIUtil::GetChildrenByName),
              WithDefaults(Overload<Target, Text, Text, int, int, bool>(&UIUtil::GetChildrenByName), false))
      .Method("GetComponents", WithDefaults(&UIUtil::GetComponents, false))
      .Method("GetComponentsInChildren", WithDefaults(&UIUtil::GetComponentsInChildren, false))
      .Method("GetChildInComponents", &UIUtil::GetChildInComponents)
      .Method("GetComponent", &UIUtil::GetComponent);
}

void DescribeTextures(Builder& util) {
  util.Constant("textureFormat", UIUtil::textureFormat)
      .Method("GetTexture", &UIUtil::GetTexture)
      .Method("GetTextureAsync", &UIUtil::GetTextureAsync)
      .Method("RecycleTexture", &UIUtil::RecycleTexture);
}

}  // namespace

void DescribeUIUtil(reflect::Registry& types) {
  Builder util = types.Class<UIUtil>("Core.Utilities.UIUtil");
  DescribeFinders(util);
  DescribeTextures(util);
}

}  // namespace kelt
