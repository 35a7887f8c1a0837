/*
 * Registers Avtar with the reflection registry, so that its methods, constants, tables and enums
 * can be reached by name. DescribeAvtar opens one class builder, hands it to the helpers for
 * parts, clips and materials in turn, and then adds the callbacks, the private fields and the
 * enums. The strings are the names that users of the registry see, so they have to stay when a C++
 * member is renamed.
 */
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/override_controller.h"
#include "platform/gfx/renderers/skinned_mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"
#include "render/character/avtar.h"

namespace kelt {
namespace {

using Text = const std::string&;

// Both enums are opened in the same scope, so an enumerator name that they shared would not
// compile.
void DescribeEnums(reflect::Registry& types) {
  using enum Avtar::ShaderType;
  types.Enum<Avtar::ShaderType>(
      "Avtar.ShaderType",
      {{"X", X}, {"UI", UI}, {"UILight", UILight}, {"UIPBR", UIPBR}, {"UICreateShow", UICreateShow}});

  using enum Avtar::ShaderEnum;
  // A new member of ShaderEnum needs its own row here to be known by name.
  const std::pair<std::string_view, Avtar::ShaderEnum> shaders[] = {
      {"Hero", Hero},
      {"Hero_X", Hero_X},
      {"Hero_UI", Hero_UI},
      {"Hero_UI_Light", Hero_UI_Light},
      {"SphereRealm", SphereRealm},
      {"SphereRealm_UI", SphereRealm_UI},
      {"SphereRealm_X", SphereRealm_X},
      {"Ride", Ride},
      {"Ride_UI", Ride_UI},
      {"Ride_X", Ride_X},
      {"Wing", Wing},
      {"Wing_UI", Wing_UI},
      {"Wing_X", Wing_X},
      {"NewEntity", NewEntity},
      {"NewEntity_X", NewEntity_X},
      {"NewEntity_UI", NewEntity_UI},
      {"NewEntity_Light", NewEntity_Light},
      {"PBR_UI", PBR_UI},
      {"CreateShow_UI", CreateShow_UI},
      {"PBR", PBR},
      {"PBR_X", PBR_X},
  };
  types.EnumFromRows<Avtar::ShaderEnum>("Avtar.ShaderEnum", shaders);
}

void DescribeParts(reflect::ClassBuilder<Avtar>& avtar) {
  avtar.Method("SetSkeleton", &Avtar::SetSkeleton)
      .Method("ChangeSkinnedMesh", &Avtar::ChangeSkinnedMesh)
      .Method("RemoveSkinMeshInfo", &Avtar::RemoveSkinMeshInfo)
      .Method("Generate", &Avtar::Generate)
      .Method("SetMeshUpdateWhenOffscreen", &Avtar::SetMeshUpdateWhenOffscreen)
      .Method("BakeCombinedMeshWithSkmrInfos", &Avtar::BakeCombinedMeshWithSkmrInfos)
      .Method("InitBoxCollider", &Avtar::InitBoxCollider);
}

// The defaults stand for `t`, `defaultName` and `onLoaded`, so a call with just a name has no
// fade, no fallback clip and no callback. `Clear` names three functions, and each Overload picks
// one by its parameters. The getter of stayAnimTypes returns a copy, so changing the result does
// not change the list.
void DescribeClips(reflect::ClassBuilder<Avtar>& avtar) {
  avtar.Constant("pathFormat", Avtar::pathFormat)
      .Constant("pathFormatAim", Avtar::pathFormatAim)
      .Property("stayAnimTypes", [] { return Avtar::stayAnimTypes; })
      .Method("SetAnimatorController", &Avtar::SetAnimatorController)
      .Method("SetAnimation", &Avtar::SetAnimation)
      .Method("LoadAnimation", &Avtar::LoadAnimation)
      .Method("PlayAnimation", &Avtar::PlayAnimation)
      .Method("PlayAnimationMix", &Avtar::PlayAnimationMix)
      .Method("PlayAnimationAsyn", WithDefaults(&Avtar::PlayAnimationAsyn, 0, "", nullptr))
      .Method("LoadAnimationAsyn", WithDefaults(&Avtar::LoadAnimationAsyn, 0, "", nullptr))
      .Method("GetAnimationNormalizedTime", &Avtar::GetAnimationNormalizedTime)
      .Method("Clear", Overload<>(&Avtar::Clear), Overload<Text>(&Avtar::Clear),
              Overload<Text, const Avtar::ControllerSet&>(&Avtar::Clear));
}

// The tables are registered by the address of the static members, so a change made through the
// registry is what ChangeShader reads next. A function pointer carries no default arguments, which
// is why "x" and false are repeated here; they have to match the header.
void DescribeMaterials(reflect::ClassBuilder<Avtar>& avtar) {
  avtar.Method("AddExtraMat", &Avtar::AddExtraMat)
      .Method("RemoveMatByName", &Avtar::RemoveMatByName)
      .Method("ChangeShader", WithDefaults(&Avtar::ChangeShader, "x", false))
      .Method("ResetShader", &Avtar::ResetShader)
      .Field("ShaderTypeSign", &Avtar::ShaderTypeSign)
      .Field("ShaderPathDic", &Avtar::ShaderPathDic)
      .Field("ShaderConnection", &Avtar::ShaderConnection)
      .Field("ForceSaveOriShader", &Avtar::ForceSaveOriShader)
      .Field("ShaderDic", &Avtar::ShaderDic)
      .Field("saveMatOriShader", &Avtar::saveMatOriShader);
}

}  // namespace

// The header makes this function a friend, which lets it take the addresses of the private
// controller fields. The helpers above are not friends, so those fields have to be registered
// here.
void DescribeAvtar(reflect::Registry& types) {
  reflect::ClassBuilder<Avtar> avtar = types.Class<Avtar, Component>("Avtar");
  DescribeParts(avtar);
  DescribeClips(avtar);
  DescribeMaterials(avtar);
  avtar.Field("onEnable", &Avtar::onEnable)
      .Field("onDisable", &Avtar::onDisable)
      .Internal()
      .Field("_allControllers", &Avtar::_allControllers)
      .Field("_allControllersCount", &Avtar::_allControllersCount)
      .Field("_controllers", &Avtar::_controllers);
  DescribeEnums(types);
}

}  // namespace kelt
