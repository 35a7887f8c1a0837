/*
 * Registers the post-processing types by name: the two custom effects with their renderers and
 * parameters, the classes for saved layers and volumes, the controller with its list of effects,
 * and the data manager. DescribePostProcessing runs one function for each of these groups. The
 * effects also go into PostProcessEffectTypes, which pairs their settings with a renderer, so this
 * code fills more than the registry it is given.
 */
#include "render/post_process/post_process_types.h"

#include "platform/base/text.h"
#include "platform/gfx/post/builtin_effects.h"
#include "platform/gfx/post/effect_description.h"
#include "platform/gfx/post/effect_types.h"
#include "platform/gfx/post/post_process_layer.h"
#include "platform/gfx/post/post_process_volume.h"
#include "render/post_process/custom_bloom.h"
#include "render/post_process/custom_fog.h"
#include "render/post_process/post_processing_controller.h"
#include "render/post_process/post_processing_data_manager.h"

namespace kelt {
namespace {

// Builds the full name once and uses it both for the effect's entry in PostProcessEffectTypes and
// for its description, so the two cannot differ. The description is returned so that the caller
// can chain its parameters onto it.
template <class Settings, class EffectRenderer>
EffectDescription<Settings> AddEffect(reflect::Registry& types, std::string_view name) {
  const std::string fullName = text::Format(PostProcessingController::CustomEffectTypeFormat, {name});
  PostProcessEffectTypes::Add<Settings, EffectRenderer>(fullName);
  return {types, fullName};
}

// The fog runs first, so that what it hides does not glow.
void DescribeEffects(reflect::Registry& types) {
  using effects::CustomBloom;
  using effects::CustomFog;
  // Each parameter is given twice, as the member that holds it and as the name it goes by. The
  // compiler checks the member but not the string, so a misspelt name shows up only when something
  // looks it up.
  AddEffect<CustomFog, effects::CustomFogRenderer>(types, "CustomFog")
      .Add<&CustomFog::color>("color")
      .Add<&CustomFog::heightDensity>("heightDensity")
      .Add<&CustomFog::heightStart>("heightStart")
      .Add<&CustomFog::heightEnd>("heightEnd");
  // All eight parameters that CustomBloom declares are listed. A new one has to be added here as
  // well, or the description does not know it.
  AddEffect<CustomBloom, effects::CustomBloomRenderer>(types, "CustomBloom")
      .Add<&CustomBloom::intensity>("intensity")
      .Add<&CustomBloom::threshold>("threshold")
      .Add<&CustomBloom::softKnee>("softKnee")
      .Add<&CustomBloom::clamp>("clamp")
      .Add<&CustomBloom::diffusion>("diffusion")
      .Add<&CustomBloom::color>("color")
      .Add<&CustomBloom::blackStrength>("blackStrength")
      .Add<&CustomBloom::blurSize>("blurSize");
}

// Both classes get a constructor without arguments, so an object can be made first and have its
// fields filled in by name afterwards.
void DescribeDocument(reflect::Registry& types) {
  // The registered name is a string of its own and does not follow the C++ namespace, so moving
  // the class leaves it unchanged. Changing the string breaks whatever looks the type up by it.
  types.Class<SaveVolumeData>("Addons.PostProcessingExtend.Scripts.SaveVolumeData")
      .Constructor<>()
      .Stored("name", &SaveVolumeData::name)
      .Stored("selfLayer", &SaveVolumeData::selfLayer)
      .Stored("position", &SaveVolumeData::position)
      .Stored("rotation", &SaveVolumeData::rotation)
      .Stored("scale", &SaveVolumeData::scale)
      .Stored("isGlobal", &SaveVolumeData::isGlobal)
      .Stored("blendDistance", &SaveVolumeData::blendDistance)
      .Stored("weight", &SaveVolumeData::weight)
      .Stored("priority", &SaveVolumeData::priority)
      .Stored("colliderSize", &SaveVolumeData::colliderSize)
      .Stored("colliderCenter", &SaveVolumeData::colliderCenter);
  // Neither class is registered with a base, so the position and rotation that both have are
  // listed for each.
  types.Class<SaveLayerData>("Addons.PostProcessingExtend.Scripts.SaveLayerData")
      .Constructor<>()
      .Stored("position", &SaveLayerData::position)
      .Stored("rotation", &SaveLayerData::rotation)
      .Stored("layers", &SaveLayerData::layers)
      .Stored("volumes", &SaveLayerData::volumes);
}

// Registers the controller and the enum that names the effects. The enum comes first and stands as
// a type of its own, not as a part of the controller's name.
void DescribeController(reflect::Registry& types) {
  using Effect = PostProcessingEnum;
  // The two custom effects are in the same enum as the others, so one value can stand for either
  // kind. An effect added to AddEffect's calls does not appear here by itself.
  types.Enum<Effect>("Addons.PostProcessingExtend.Scripts.PostProcessingEnum",
                     {{"AmbientOcclusion", Effect::AmbientOcclusion},
                      {"AutoExposure", Effect::AutoExposure},
                      {"Bloom", Effect::Bloom},
                      {"ChromaticAberration", Effect::ChromaticAberration},
                      {"ColorGrading", Effect::ColorGrading},
                      {"DepthOfField", Effect::DepthOfField},
                      {"Grain", Effect::Grain},
                      {"LensDistortion", Effect::LensDistortion},
                      {"MotionBlur", Effect::MotionBlur},
                      {"ScreenSpaceReflections", Effect::ScreenSpaceReflections},
                      {"Vignette", Effect::Vignette},
                      {"CustomFog", Effect::CustomFog},
                      {"CustomBloom", Effect::CustomBloom}});

  using Controller = PostProcessingController;
  // The methods are passed as plain member pointers, which works while each name has one overload.
  // A second overload would make its pointer ambiguous, and would need a cast or a lambda to
  // choose between them.
  types.Class<Controller, Component>("Addons.PostProcessingExtend.Scripts.PostProcessingController")
      .Field("effectSwitch", &Controller::effectSwitch)
      .Stored("inPutJson", &Controller::inPutJson)
      .Stored("outPutJson", &Controller::outPutJson)
      .Method("SetEffectEnable", &Controller::SetEffectEnable)
      .Method("OutPutJsonData", &Controller::OutPutJsonData)
      .Method("InputJsonData", &Controller::InputJsonData)
      .Method("HandleLayer", &Controller::HandleLayer)
      .Method("HandleVolume", &Controller::HandleVolume)
      .Method("GetHasPostData", &Controller::GetHasPostData)
      .Method("QuickStart", &Controller::QuickStart)
      .Method("GetShowEffectToggles", &Controller::GetShowEffectToggles)
      .Method("CreateUIModelVolume", &Controller::CreateUIModelVolume)
      .Method("SetSwitch", &Controller::SetSwitch)
      .Method("GetSwitch", &Controller::GetSwitch)
      .Method("SetAntialiasing", &Controller::SetAntialiasing)
      .Method("GetAntialiasing", &Controller::GetAntialiasing);
}

void DescribeDataManager(reflect::Registry& types) {
  using Manager = PostProcessingDataManager;
  // Registered without a base, unlike the controller, which is a Component, and reached through
  // Instance. HandleLayer and HandleVolume are also names on the controller, but each entry is
  // bound to its own class, so a change to one signature leaves the other as it is.
  types.Class<Manager>("Addons.PostProcessingExtend.Scripts.PostProcessingDataManager")
      .Property("Instance", &Manager::Instance)
      .Field("IsAutoLoading", &Manager::IsAutoLoading)
      .Field("IsAutoOpenWindow", &Manager::IsAutoOpenWindow)
      .Method("CheckIsIgnoreScene", &Manager::CheckIsIgnoreScene)
      .Method("SaveCurrentSceneData", &Manager::SaveCurrentSceneData)
      .Method("SaveSceneData", &Manager::SaveSceneData)
      .Method("LoadSceneData", &Manager::LoadSceneData)
      .Method("HandleLayer", &Manager::HandleLayer)
      .Method("HandleVolume", &Manager::HandleVolume)
      .Method("SetBloomDefault", &Manager::SetBloomDefault)
      .Method("SetColorGradingDefault", &Manager::SetColorGradingDefault)
      .Method("CreateNewEffect", &Manager::CreateNewEffect)
      .Method("InitJsonData", &Manager::InitJsonData)
      .Method("RefreshJsonData", &Manager::RefreshJsonData)
      .Method("SaveJsonData", &Manager::SaveJsonData);
}

}  // namespace

void DescribePostProcessing(reflect::Registry& types) {
  // The order inside this call matters, since it adds the fog ahead of the bloom.
  DescribeEffects(types);
  DescribeDocument(types);
  DescribeController(types);
  DescribeDataManager(types);
}

}  // namespace kelt
