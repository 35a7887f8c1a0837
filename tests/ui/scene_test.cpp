/*
 * Checks what the scene root keeps for the rest of the interface: the one current instance, the
 * cameras and their masks, the touch lock and the sky. Most state is changed through Lua or the
 * root itself and then read back from the cameras, the clicks heard or the asset reference counts.
 * The touch lock is static, so it outlives the root that was there when it was set.
 */
#include "platform/gfx/cameras/sky_box.h"
#include "platform/gfx/shading/material.h"
#include "platform/gui/events/ui_listener.h"
#include "platform/gui/widgets/texture_widget.h"
#include "ui_fixture.h"

namespace kelt::test {
namespace {

using SceneTest = UiTest;

TEST_F(SceneTest, ALaterRootTakesOverAndFindsTheCamerasAndLayers) {
  const Ref<SceneObject> names = ui.AddObject(nullptr, {}, "NamePanel");
  mainCamera->rect = {0.1f, 0, 0.8f, 1};
  Scene::SetDisableTouch(true);
  const Ref<Scene> later = SceneObject::Create()->AddComponent<Scene>();
  Step(2);
  // The earlier root is gone after the step, and the static touch lock set before the change still
  // reads true.
  EXPECT_FALSE(scene);
  EXPECT_EQ(Scene::instance(), later);
  EXPECT_EQ(Show("Scene.instance.uiLayer2DTop.name, Scene.instance.uiNameParent.name, Scene.instance.uiDropParent, "
                 "Scene.disableTouch"),
            "UIRootMirv NamePanel nil true");
  EXPECT_EQ(ui.camera->rect, mainCamera->rect);
  EXPECT_TRUE(mainCamera->owner().keptAcrossScenes() && ui.root->owner().keptAcrossScenes());
}

TEST_F(SceneTest, InputIsOffWhileAnyLockIsHeld) {
  int clicks = 0;
  UiListener::Get(&ui.AddBox(nullptr, {}, {50, 50})->owner())->onClick.Add([&](auto&&...) { ++clicks; });
  // Locks are counted: two need two releases. A release too many must not go below zero, or the
  // lock that follows it would not hold. A reset clears the count, so disableTouch reads false,
  // but clicks stay unheard until the next release.
  const std::pair<const char*, bool> steps[] = {{"Scene.disableTouch = true Scene.disableTouch = true", false},
                                                {"Scene.disableTouch = false", false},
                                                {"Scene.disableTouch = false", true},
                                                {"Scene.disableTouch = false Scene.disableTouch = true", false},
                                                {"Scene.ResetDisableTouch() assert(not Scene.disableTouch)", false},
                                                {"Scene.disableTouch = false", true}};
  for (const auto& [script, heard] : steps) {
    Run(script);
    Step();
    ui.Click({});
    Step(2);
    EXPECT_EQ(std::exchange(clicks, 0), heard) << script;
  }
}

TEST_F(SceneTest, RevertingRestoresOnlyMasksThatWereSaved) {
  const auto masks = [&] { return std::pair(mainCamera->cullingMask, ui.camera->cullingMask); };
  const auto original = masks();
  // Nothing has been saved yet, so this must leave the masks alone and not write zeros.
  scene->RevertCamera();
  EXPECT_EQ(masks(), original);
  scene->ClearCamera();
  // The second clear finds masks that are already 0. If it saved those, the revert below could not
  // bring back the first ones.
  scene->ClearCamera();
  EXPECT_EQ(masks(), std::pair(0, 0));
  scene->RevertCamera();
  EXPECT_EQ(masks(), original);
}

TEST_F(SceneTest, OnlyTheLatestSkyIsShownAndHeld) {
  const Ref<SkyBox> sky = mainCamera->owner().AddComponent<SkyBox>();
  for (const char* name : {"Day", "Night"}) Ship(fmt::format("Sky/{}.material", name), R"({"shader": "Kelt/SkyBox"})");
  const auto ask = [&](std::initializer_list<const char*> paths) {
    for (const char* path : paths) scene->SetSkyBox(path);
    // Waits for both skies, so that a load overtaken by a later request has also arrived and had
    // to give its reference back.
    EXPECT_TRUE(StepUntil([] {
      return !AssetMgr::instance().CheckLoading("sky/day") && !AssetMgr::instance().CheckLoading("sky/night");
    }));
    return fmt::format("{} {} {}", sky->material ? sky->material->name() : "none", References("sky/day"),
                       References("sky/night"));
  };
  EXPECT_EQ(ask({"Sky/Day", "Sky/Night"}), "Night 0 1");
  EXPECT_EQ(ask({"Sky/Day", "Sky/Day"}), "Day 1 0");
  EXPECT_EQ(ask({"Sky/Night", ""}), "none 0 0");
  scene->SetSkyBoxEnable(false);
  EXPECT_FALSE(sky->enabled());
}

TEST_F(SceneTest, WhatARootLacksIsALuaError) {
  EXPECT_THAT(ErrorOf("Scene.instance:SetSkyBoxEnable(true)"), HasSubstr("SetSkyBoxEnable"));
  DestroyImmediate(scene);
  EXPECT_EQ(Show("Scene.instance, UIUtil.WorldToUI(1, 2, 3).z"), "nil 3.0");
  // The error text checked is a prefix of both function names, so one check covers all three
  // calls.
  for (const char* call : {"UIUtil.GetUIQuorl('Bag')", "UIUtil.GetUI('Bag')", "UIUtil.GetUIQuorl('gui', 'Bag', nil)"}) {
    EXPECT_THAT(ErrorOf(call), HasSubstr("UIUtil.GetUI")) << call;
  }
}

}  // namespace
}  // namespace kelt::test
