/*
 * Registers Resourcer, LoadPriority and LoadPriorityInfo with the reflection registry.
 * DescribeResourcer creates one class builder and passes it through four helpers, each of which
 * adds a group of members to it. The strings are names in their own right: renaming a C++ member
 * leaves them as they are, and changing one breaks whoever looks the member up by it. Default
 * arguments are not part of a function pointer's type, so WithDefaults states them again here, and
 * a default changed in the class must be changed here too.
 */
#include "assets/assets_types.h"
#include "assets/resourcer.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/gfx/shading/material.h"
#include "platform/gfx/shading/shader.h"
#include "platform/gfx/textures/texture.h"
#include "platform/media/audio/audio_clip.h"
#include "platform/reflect/registry.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

using enum LoadPriority;
using R = Resourcer;
using Builder = reflect::ClassBuilder<Resourcer>;
using Text = R::Text;
using Parent = R::Parent;
using Template = R::Instance;

void DescribeGetters(Builder& type) {
  // Constants are passed by value and fields by address, so a field shows later changes. GetAnim
  // and GetAnimAsync go through lambdas that take a third, optional string and drop it; in
  // GetAnimAsync it must keep its place, because the callback comes after it. With three arguments
  // GetMirvAsync means its shorter form at priority AsyncLow, as the longer one needs an int and a
  // bool as well.
  type.Constant("pathFormat", R::pathFormat)
      .Constant("pathFormatAim", R::pathFormatAim)
      .Field("useQueueLoad", &R::useQueueLoad)
      .Field("loadFrameDelay", &R::loadFrameDelay)
      .Field("frameDelay", &R::frameDelay)
      .Field("aimDirMap", &R::aimDirMap)
      .Method("Step", &R::Step)
      .Method("Clear", &R::Clear)
      .Method("GetAsset", WithDefaults(&R::GetAsset, nullptr, kNoUid, false))
      .Method("GetTexture", WithDefaults(&R::GetTexture, nullptr, false))
      .Method("GetTextureAsync", &R::GetTextureAsync)
      .Method("GetText", &R::GetText)
      .Method("GetBytes", &R::GetBytes)
      .Method("GetBytesAsync", &R::GetBytesAsync)
      .Method("GetAnim", [](Text kind, Text name, std::optional<std::string>) { return R::GetAnim(kind, name); })
      .Method("GetAnimAsync", [](Text kind, Text name, std::optional<std::string>,
                                 AssetCallback callback) { R::GetAnimAsync(kind, name, {}, std::move(callback)); })
      .Method("GetController", Overload<Text>(&R::GetController),
              Overload<Text, std::function<void(Ref<AnimatorController>)>>(&R::GetController))
      .Method("GetAudioClip", &R::GetAudioClip)
      .Method("GetMaterial", &R::GetMaterial)
      .Method("GetMirv", &R::GetMirv)
      .Method("GetMirvAsync",
              WithDefaults(Overload<Text, Text, AssetCallback, LoadPriority>(&R::GetMirvAsync), AsyncLow),
              WithDefaults(Overload<Text, Text, AssetCallback, int, bool, LoadPriority>(&R::GetMirvAsync), AsyncLow))
      .Method("GetMirvGoAsync", WithDefaults(&R::GetMirvGoAsync, AsyncLow))
      .Method("GetLocalPath", &R::GetLocalPath)
      .Method("GetLua", &R::GetLua)
      .Method("ClearLuaBytes", &R::ClearLuaBytes)
      .Method("WarmupShader", &R::WarmupShader)
      .Method("GetShader", &R::GetShader)
      .Method("RefershShader", &R::RefershShader)
      .Method("GetTextAsyncByPath", &R::GetTextAsyncByPath)
      .Method("StepGetTextAsync", &R::StepGetTextAsync);
}

void DescribeQueue(Builder& type) {
  // The defaults fill the last parameters: DownloadAssetBundleAsync with only a path and a
  // callback runs with kNoUid, AsyncLow and false. WarmupShader passes AsyncHigh itself, so the
  // low default concerns callers that name no priority.
  type.Field("loadingMax", &R::loadingMax)
      .Field("loadCount", &R::loadCount)
      .Method("DownloadAssetBundleAsync", WithDefaults(&R::DownloadAssetBundleAsync, kNoUid, AsyncLow, false))
      .Method("CalcAllocateCanLoadCount", &R::CalcAllocateCanLoadCount)
      .Method("IsLocalAsset", &R::IsLocalAsset)
      .Method("GetUID", &R::GetUID)
      .Method("RemoveAsync", &R::RemoveAsync)
      .Method("ClearLoadPriorityQueue", &R::ClearLoadPriorityQueue)
      .Method("ClearQueueLoad", &R::ClearQueueLoad)
      .Method("StepPriorityLoadBundles", &R::StepPriorityLoadBundles)
      .Method("StepDownloadBundle", &R::StepDownloadBundle)
      .Method("StepProcessTimeOutTask", &R::StepProcessTimeOutTask);
}

void DescribeInstances(Builder& type) {
  // Overload picks one function out of a set by its parameter types, as the bare name &R::Get
  // would be ambiguous. The first Vector3 comes with a Quaternion, and a second one only together
  // with a parent. The shortest GetAsync form has no defaults and ends with its callback, while
  // the longer two take a bool and a priority after it and fill in false and AsyncLow.
  type.Field("instancesFrameDelay", &R::instancesFrameDelay)
      .Field("delayRate", &R::delayRate)
      .Field("instancesCount", &R::instancesCount)
      .Method("_Reuse", &R::_Reuse)
      .Method("GetPure", &R::GetPure)
      .Method("Get", Overload<Text, Text>(&R::Get), Overload<Text, Text, Vector3, Quaternion>(&R::Get),
              Overload<Text, Text, Parent>(&R::Get), Overload<Text, Text, Parent, Vector3, Quaternion>(&R::Get),
              Overload<Text, Text, Parent, Vector3, Quaternion, Vector3>(&R::Get))
      .Method(
          "GetAsync", Overload<Text, Text, InstanceCallback>(&R::GetAsync),
          WithDefaults(Overload<Text, Text, Parent, InstanceCallback, bool, LoadPriority>(&R::GetAsync), false,
                       AsyncLow),
          WithDefaults(Overload<Text, Text, Parent, Vector3, Quaternion, Vector3, InstanceCallback, bool, LoadPriority>(
                           &R::GetAsync),
                       false, AsyncLow))
      .Method("_ReuseAsync", WithDefaults(&R::_ReuseAsync, false, AsyncLow))
      .Method("Instantiate", &R::Instantiate)
      .Method("ClearQueueInstance", &R::ClearQueueInstance)
      .Method("Clone", Overload<Template>(&R::Clone), Overload<Template, Vector3, Quaternion>(&R::Clone),
              Overload<Template, Parent>(&R::Clone), Overload<Template, Parent, Vector3, Quaternion>(&R::Clone),
              Overload<Template, Parent, Vector3, Quaternion, Vector3>(&R::Clone));
}

void DescribePools(Builder& type) {
  // Recycle by object has two defaulted flags, so passing the object alone equals passing it with
  // true and true. By path there are three separate functions instead, and the int and the bool
  // form differ only in the type of the last argument: 1 and true do not name the same one.
  type.Field("maxNum", &R::maxNum)
      .Field("clearCacheTimeByAssetType", &R::clearCacheTimeByAssetType)
      .Field("clearCacheTime", &R::clearCacheTime)
      .Field("checkCacheFrame", &R::checkCacheFrame)
      .Method("Recycle", WithDefaults(Overload<const Ref<Object>&, bool, bool>(&R::Recycle), true, true),
              Overload<Text>(&R::Recycle), Overload<Text, int>(&R::Recycle), Overload<Text, bool>(&R::Recycle))
      .Method("RecycleDelay", WithDefaults(&R::RecycleDelay, true))
      .Method("timerHandler", &R::timerHandler)
      .Method("AddAssetRef", &R::AddAssetRef)
      .Method("RemoveAssetRef", &R::RemoveAssetRef)
      .Method("ClearAsset", &R::ClearAsset)
      .Method("ClearRendererMaterialInstance", &R::ClearRendererMaterialInstance)
      .Method("AddToPool", &R::AddToPool)
      .Method("GetForPool", &R::GetForPool)
      .Method("ClearCache", &R::ClearCache)
      .Method("ClearCacheAll", &R::ClearCacheAll)
      .Method("GetClearCacheTimeByAssetType", &R::GetClearCacheTimeByAssetType);
}

}  // namespace

void DescribeResourcer(reflect::Registry& types) {
  Builder type = types.Class<Resourcer>("Core.Utilities.Resourcer");
  DescribeGetters(type);
  DescribeQueue(type);
  DescribeInstances(type);
  DescribePools(type);

  // Each string is paired with its own constant, so reordering the enum does not shift the names.
  // The constants need no prefix because of the using enum above.
  types.Enum<LoadPriority>("Core.Utilities.Resourcer.LoadPriority", {{"AsyncHigh", AsyncHigh},
                                                                     {"AsyncLow", AsyncLow},
                                                                     {"Scene", Scene},
                                                                     {"PreDownload", PreDownload},
                                                                     {"Steal", Steal}});
  types.Class<LoadPriorityInfo>("Core.Utilities.Resourcer.LoadPriorityInfo")
      .Method("GetLoadPriorityInfo", &LoadPriorityInfo::GetLoadPriorityInfo)
      .Field("LoadCountWeight", &LoadPriorityInfo::LoadCountWeight)
      .Field("MaxLoadingCount", &LoadPriorityInfo::MaxLoadingCount)
      .Field("MaxLoadingTime", &LoadPriorityInfo::MaxLoadingTime)
      .Field("LoadingCount", &LoadPriorityInfo::LoadingCount)
      .Field("Unloading", &LoadPriorityInfo::Unloading);
}

}  // namespace kelt
