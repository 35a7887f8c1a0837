#include "app/lua/lua_panel.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/gui/widgets/widget.h"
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

void DescribeObjects(Builder& util) {
  using Parent = const Ref<Transform>&;
  util.Method("AddChild", Overload<Target, Target>(&UIUtil::AddChild),
              Overload<Target, Target, int, int, int>(&UIUtil::AddChild))
      .Method("RemoveAllChildren", &UIUtil::RemoveAllChildren)
      .Method("RestGrid", &UIUtil::RestGrid)
      .Method("GetUIQuorl", Overload<Text>(&UIUtil::GetUIQuorl), Overload<Text, Parent>(&UIUtil::GetUIQuorl),
              Overload<Text, Text, Parent>(&UIUtil::GetUIQuorl))
      .Method("GetUI", &UIUtil::GetUI)
      .Method("RecycleUI", &UIUtil::RecycleUI)
      .Method("OnOpenUI", &UIUtil::OnOpenUI)
      .Method("SaveRecordResource", &UIUtil::SaveRecordResource);
}

void DescribeSpace(Builder& util) {
  using Placed = const Ref<Transform>&;
  util.Method("GetMainUICamera", &UIUtil::GetMainUICamera)
      .Method("WorldToUI", Overload<float, float, float>(&UIUtil::WorldToUI),
              Overload<Placed, Placed, float>(&UIUtil::WorldToUI))
      .Method("WorldToView", &UIUtil::WorldToView)
      .Method("ChangePosInUIRoot", &UIUtil::ChangePosInUIRoot)
      .Method("ChangePosInTargetRoot", &UIUtil::ChangePosInTargetRoot)
      .Method("QelmSize", &UIUtil::QelmSize)
      .Method("GetResolution", &UIUtil::GetResolution)
      .Method("GetScreenAspect", &UIUtil::GetScreenAspect)
      .Method("GetWeChatMenuButton", &UIUtil::GetWeChatMenuButton);
}

void DescribeWidgetTools(Builder& util) {
  util.Method("SetUISpriteName", &UIUtil::SetUISpriteName)
      .Method("UpdateAnchorsAllChildren", &UIUtil::UpdateAnchorsAllChildren)
      .Method("SetNodeAnchor", &UIUtil::SetNodeAnchor)
      .Method("ChangePanelDepth", &UIUtil::ChangePanelDepth)
      .Method("AdjustHeight", &UIUtil::AdjustHeight)
      .Method("ReSetTweenPosition", &UIUtil::ReSetTweenPosition)
      .Method("ReSetTweenRotation", &UIUtil::ReSetTweenRotation);
}

void DescribeTextures(Builder& util) {
  util.Constant("textureFormat", UIUtil::textureFormat)
      .Method("GetTexture", &UIUtil::GetTexture)
      .Method("GetTextureAsync", &UIUtil::GetTextureAsync)
      .Method("RecycleTexture", &UIUtil::RecycleTexture)
      .Method("GetQRCodeTex", &UIUtil::GetQRCodeTex);
}

}  // namespace

void DescribeUIUtil(reflect::Registry& types) {
  Builder util = types.Class<UIUtil>("Core.Utilities.UIUtil");
  DescribeFinders(util);
  DescribeObjects(util);
  DescribeSpace(util);
  DescribeWidgetTools(util);
  DescribeTextures(util);
}

}  // namespace kelt
