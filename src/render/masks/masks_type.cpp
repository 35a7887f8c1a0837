/*
 * Registers the masks, the post-render chain they draw through and the camera types around them
 * with the reflection registry. DescribeMasks is the way in, and the functions before it take one
 * group each. The registered names are plain strings, so renaming a C++ member leaves its
 * registered name as it was.
 */
#include "platform/gfx/shading/material.h"
#include "platform/reflect/registry.h"
#include "render/masks/camera_effect.h"
#include "render/masks/focus_ui_object.h"
#include "render/masks/guide_main_camera.h"
#include "render/masks/guide_mask_effect.h"
#include "render/masks/guide_scene_mask_effect.h"
#include "render/masks/render_texture_mgr.h"
#include "render/script_objects.h"

namespace kelt {
namespace {

void DescribeChain(reflect::Registry& types) {
  using Priority = CameraPostRender::PostRenderPriority;
  types.Class<CameraPostRender, Component>("CameraPostRender")
      .Method("Get", &CameraPostRender::Get)
      .Method("AddHandler", &CameraPostRender::AddHandler)
      .Method("DelHandler", &CameraPostRender::DelHandler);
  // The names are paired with their values by hand, so a priority that is added to the C++ enum
  // has no registered name until it gets a line here.
  types.Enum<Priority>("CameraPostRender.PostRenderPriority",
                       {{"GrabPass", Priority::GrabPass},
                        {"ScreenFlip", Priority::ScreenFlip},
                        {"GuideSceneMaskEffect", Priority::GuideSceneMaskEffect},
                        {"GuideMaskEffect", Priority::GuideMaskEffect},
                        {"ScreenColorEffectWithObj", Priority::ScreenColorEffectWithObj},
                        {"ScreenColorEffect0", Priority::ScreenColorEffect0},
                        {"ScreenColorEffect1", Priority::ScreenColorEffect1},
                        {"ScreenColorEffect2", Priority::ScreenColorEffect2},
                        {"ScreenColorEffect3", Priority::ScreenColorEffect3},
                        {"ScreenSummonEffect", Priority::ScreenSummonEffect},
                        {"CloseUpEffect", Priority::CloseUpEffect}});
  // DoPostRender is private and is left out. Calls by name go through PostRender, which draws
  // nothing while the effect is disabled.
  types.Class<PostRenderEffectBase, Component>("PostRenderEffectBase")
      .Method("AddPostRenderEffect", &PostRenderEffectBase::AddPostRenderEffect)
      .Method("DelPostRenderEffect", &PostRenderEffectBase::DelPostRenderEffect)
      .Method("PostRender", &PostRenderEffectBase::PostRender);
}

void DescribeUiMask(reflect::Registry& types) {
  using List = const reflect::Value::List&;
  // ApplyGuideMaskEffect is overloaded, so each form gets a lambda that settles which overload is
  // meant and turns the reflected list into scene objects.
  const auto plain = [](List targets, bool useGreyMask, float alpha) {
    GuideMaskEffect::ApplyGuideMaskEffect(SceneObjectsOf(targets), useGreyMask, alpha);
  };
  // This form has no useGreyMask argument, because the overload behind it always turns the shade
  // on.
  const auto withWindow = [](List targets, float alpha, float x, float y, float width, float height) {
    GuideMaskEffect::ApplyGuideMaskEffect(SceneObjectsOf(targets), alpha, x, y, width, height);
  };
  // Both lambdas share one method name. Called with targets and useGreyMask alone, the first takes
  // kDefaultAlpha, 0.6, for the missing alpha; the second has no defaults and needs all six
  // arguments.
  types.Class<GuideMaskEffect, PostRenderEffectBase>("GuideMaskEffect")
      .Property("instance", &GuideMaskEffect::instance)
      .Method("ApplyGuideMaskEffect", WithDefaults(plain, GuideMaskEffect::kDefaultAlpha), withWindow)
      .Method("StopGuideMaskEffect", &GuideMaskEffect::StopGuideMaskEffect)
      .Method("SetDrawRectParam", &GuideMaskEffect::SetDrawRectParam);
  types.Class<FocusUIObject, Component>("FocusUIObject");
}

void DescribeSceneMask(reflect::Registry& types) {
  // Starting this mask has a single form without defaults, so a member pointer is enough here, and
  // callers pass both the target and the flag.
  types.Class<GuideSceneMaskEffect, PostRenderEffectBase>("GuideSceneMaskEffect")
      .Constant("DISPLAY_LAYER", GuideSceneMaskEffect::DISPLAY_LAYER)
      .Property("instance", &GuideSceneMaskEffect::instance)
      .Stored("useGreyMask", &GuideSceneMaskEffect::useGreyMask)
      .Method("ApplyGuideSceneMaskEffect", &GuideSceneMaskEffect::ApplyGuideSceneMaskEffect)
      .Method("StopGuideSceneMaskEffect", &GuideSceneMaskEffect::StopGuideSceneMaskEffect);
  // Registered with a getter and a setter. GuideSceneMaskEffect reads the camera once, in
  // OnCreate, so a new value reaches the next mask and not one that is already on.
  types.Class<GuideMainCamera>("GuideMainCamera")
      .Property("current", &GuideMainCamera::current, &GuideMainCamera::SetCurrent);
  // A texture from either Create method is destroyed when it is asked for again after a change of
  // screen size, and by Clear, so callers should ask at each use and not keep it.
  types.Class<RenderTextureMgr, Component>("RenderTextureMgr")
      .Property("instance", &RenderTextureMgr::instance)
      .Method("CreateScreenBlurRT", &RenderTextureMgr::CreateScreenBlurRT)
      .Method("CreateScreenRT", &RenderTextureMgr::CreateScreenRT)
      .Method("Clear", &RenderTextureMgr::Clear);
}

void DescribeShockWave(reflect::Registry& types) {
  types.Class<CameraEffect, Component>("CameraEffect")
      .Stored("shader", &CameraEffect::shader)
      .Stored("distanceFactor", &CameraEffect::distanceFactor)
      .Stored("timeFactor", &CameraEffect::timeFactor)
      .Stored("totalFactor", &CameraEffect::totalFactor)
      .Stored("waveWidth", &CameraEffect::waveWidth)
      .Stored("waveSpeed", &CameraEffect::waveSpeed)
      .Property("material", &CameraEffect::material)
      .Method("DisEnable", &CameraEffect::DisEnable);
}

}  // namespace

void DescribeMasks(reflect::Registry& types) {
  // The chain goes first, so that PostRenderEffectBase is registered before the two masks that
  // name it as their base.
  DescribeChain(types);
  DescribeUiMask(types);
  DescribeSceneMask(types);
  DescribeShockWave(types);
}

}  // namespace kelt
