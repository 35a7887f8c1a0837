/*
 * Registers UIUtil with reflection so that scripts can call it by name. One builder is passed from
 * function to function, and each adds the methods of one area to the same class. Where C++ has
 * several overloads under a name, the wanted ones are picked by their parameter types and
 * registered together. Trailing arguments that scripts may leave out get their defaults here, so a
 * change to a C++ signature usually needs a matching change in this list.
 */
#include "app/lua/lua_panel.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/events/event_camera.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/reflect/registry.h"
#include "ui/ui_util.h"

namespace kelt {

/// Scripts pass a scene object or a component.
template <>
struct reflect::Marshal<UIUtil::Target> {
  // Shares the type of a plain object, so a Target parameter is matched like any object argument.
  // This specialization has to come before the first registration that uses a Target.
  static constexpr Type type = Marshal<Object>::type;
  // The object that was read turns into a Target through its constructor, so a null one fails
  // here, before the method is entered.
  static UIUtil::Target Read(Stack& stack, int slot) { return Marshal<Object>::Read(stack, slot); }
};

namespace {

using Builder = reflect::ClassBuilder<UIUtil>;
using Target = UIUtil::Target;
using Text = const std::string&;

// The forms of one name return different things: GetChildByName with parent and name gives a
// transform, and with a component name in between it gives that component. For GetChildrenByName,
// the form with a prefix and two indexes may omit the deep flag, which is then false.
void DescribeFinders(Builder& util) {
  using Names = const std::vector<std::string>&;
  util.Method(
          "GetChildByName", [](Target parent, std::string_view name) { return UIUtil::GetChildByName(parent, name); },
          [](Target parent, Text component, std::string_view name, std::optional<bool> deep) {
            // A script that leaves out the flag gets the shallow search.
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
  // AddChild and GetUIQuorl are told apart by the number of arguments: two or five for the first,
  // one to three for the second. A new form with an existing count would have to differ in its
  // types.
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
  // Both forms of WorldToUI take three arguments, so their types decide: three numbers return a
  // converted point, while two transforms and a number move the first transform and return
  // nothing.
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
  // ChangePanelDepth has two int references that are pure outputs: it sets them to 0 before use,
  // so what a caller passes in for them has no effect.
  util.Method("SetUISpriteName", &UIUtil::SetUISpriteName)
      .Method("UpdateAnchorsAllChildren", &UIUtil::UpdateAnchorsAllChildren)
      .Method("SetNodeAnchor", &UIUtil::SetNodeAnchor)
      .Method("ChangePanelDepth", &UIUtil::ChangePanelDepth)
      .Method("AdjustHeight", &UIUtil::AdjustHeight)
      .Method("ReSetTweenPosition", &UIUtil::ReSetTweenPosition)
      .Method("ReSetTweenRotation", &UIUtil::ReSetTweenRotation);
}

void DescribeMaterials(Builder& util) {
  // SetShaderFloat without a key sets "_Alpha". With a key, the type of the first argument decides
  // between a whole object and a single renderer. The default of 1 for the tint's last argument
  // changes nothing, since the method ignores that value.
  util.Method("SetRoleAlpha", &UIUtil::SetRoleAlpha)
      .Method("SetShaderFloat", Overload<const Ref<SceneObject>&, float>(&UIUtil::SetShaderFloat),
              Overload<const SceneObject&, std::string_view, float>(&UIUtil::SetShaderFloat),
              Overload<const Ref<Renderer>&, std::string_view, float>(&UIUtil::SetShaderFloat))
      .Method("SetMaterialUV", &UIUtil::SetMaterialUV)
      .Method("SetQuorlTintColor", WithDefaults(&UIUtil::SetQuorlTintColor, 1.0f));
}

// ScaleParticleSystem has two forms with two arguments, separated only by bool or number: true
// takes the object's local scale as the factor, while 1 brings the object to scale 1. With the
// object alone, the flag is false and the scale in the world is used.
void DescribeParticles(Builder& util) {
  using Effect = const Ref<SceneObject>&;
  // Kept in a variable because it is registered under two names; under the second one the flag has
  // no default.
  const auto byOwnScale = Overload<Effect, bool>(&UIUtil::ScaleParticleSystem);
  // The reset without "Trs" fixes the last argument to false and so leaves the transform alone,
  // which fits the form that takes a flag. After scaling to a target, the transform has to be
  // reset as well.
  util.Method("GetParticleSystemLength", &UIUtil::GetParticleSystemLength)
      .Method("ScaleParticleSystem", WithDefaults(byOwnScale, false),
              Overload<Effect, float>(&UIUtil::ScaleParticleSystem))
      .Method("ScaleParticleSystemNew", byOwnScale)
      .Method("ScaleUIParticleSystem", &UIUtil::ScaleUIParticleSystem)
      .Method("ResetScaleParticleSystem", &UIUtil::ResetScaleParticleSystem)
      .Method("ResetScaleParticleSystemNew", &UIUtil::ResetScaleParticleSystem)
      .Method("ResetScaleParticleSystemWithoutTrs",
              [](Effect go, float scale) { UIUtil::ResetScaleParticleSystem(go, scale, false); })
      .Method("PlayParticleSystem", &UIUtil::PlayParticleSystem)
      .Method("StopParticleSystem", &UIUtil::StopParticleSystem)
      .Method("PauseParticleSystem", &UIUtil::PauseParticleSystem)
      .Method("ResumeParticleSystem", &UIUtil::ResumeParticleSystem);
}

void DescribeEffects(Builder& util) {
  using Effect = const Ref<SceneObject>&;
  using Parent = const Ref<Transform>&;
  using Below = const Ref<Widget>&;
  using Callback = UIUtil::EffectCallback;
  // With two arguments, a number is the queue itself and a widget means its queue plus the default
  // offset. The fourth argument of GetUIEffect is likewise either a callback or an offset.
  // GetUIEffectAsync places the effect at 0, 0 with scale 1 unless told otherwise.
  util.Method("SetEffectOrder", Overload<Effect, int>(&UIUtil::SetEffectOrder),
              WithDefaults(Overload<Effect, Below, int>(&UIUtil::SetEffectOrder), UIUtil::kDefaultWidgetOffset))
      .Method("SetEffectByGo", &UIUtil::SetEffectByGo)
      .Method("AddEffectAnchor", Overload<Effect, int>(&UIUtil::AddEffectAnchor),
              Overload<Effect, Below, int, const Ref<Panel>&>(&UIUtil::AddEffectAnchor))
      .Method("GetUIEffect", Overload<Text, Parent, Below, Callback>(&UIUtil::GetUIEffect),
              Overload<Text, Parent, Below, int, Callback>(&UIUtil::GetUIEffect))
      .Method("GetUIEffectAsync", WithDefaults(&UIUtil::GetUIEffectAsync, 0.0f, 0.0f, 1));
}

void DescribeTextures(Builder& util) {
  // The constant is the same pattern that RecycleTexture uses to format a name.
  util.Constant("textureFormat", UIUtil::textureFormat)
      .Method("GetTexture", &UIUtil::GetTexture)
      .Method("GetTextureAsync", &UIUtil::GetTextureAsync)
      .Method("RecycleTexture", &UIUtil::RecycleTexture)
      .Method("GetQRCodeTex", &UIUtil::GetQRCodeTex);
}

}  // namespace

// Scripts know the class by the string given here, so renaming the C++ class does not affect them,
// but changing the string does.
void DescribeUIUtil(reflect::Registry& types) {
  Builder util = types.Class<UIUtil>("Core.Utilities.UIUtil");
  DescribeFinders(util);
  DescribeObjects(util);
  DescribeSpace(util);
  DescribeWidgetTools(util);
  DescribeMaterials(util);
  DescribeParticles(util);
  DescribeEffects(util);
  DescribeTextures(util);
}

}  // namespace kelt
