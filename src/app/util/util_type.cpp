#include "app/util/convert.h"
#include "app/util/util.h"
#include "platform/gfx/renderers/renderer.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/reflect/registry.h"
#include "platform/web/web_request.h"
#include "platform/world/content/bundle.h"

namespace kelt {
namespace {

using Builder = reflect::ClassBuilder<Util>;
using Text = std::optional<std::string_view>;
/// A scene object, a component or nil.
using Target = const Ref<Object>&;
using Three = std::tuple<float, float, float>;
using Four = std::tuple<float, float, float, float>;

/// Some of Util's codecs under another name.
struct EncryptUtil {};

bool IsNumeric(Text text) { return text && Util::IsNumeric(*text); }

Transform* TransformOf(Target target) {
  const Ref<SceneObject> owner = Util::OwnerOf(target);
  return owner ? &owner->transform() : nullptr;
}

// Setters do nothing for nil, and getters give zeros. They take and give plain numbers, which cost a script no garbage.

template <void (Transform::*set)(Vector3)>
void SetVector(Target target, Vector3 value) {
  if (Transform* const transform = TransformOf(target)) (transform->*set)(value);
}

template <void (Transform::*set)(Vector3)>
void SetNumbers(Target target, float x, float y, float z) {
  SetVector<set>(target, {x, y, z});
}

void SetPosBeside(Target target, Target anchor, float x, float y, float z) {
  if (const Transform* const beside = TransformOf(anchor)) {
    SetVector<&Transform::SetPosition>(target, beside->position() + Vector3{x, y, z});
  }
}

template <Vector3 (Transform::*get)() const>
Three GetNumbers(Target target) {
  const Transform* const transform = TransformOf(target);
  const Vector3 value = transform ? (transform->*get)() : Vector3{};
  return {value.x, value.y, value.z};
}

template <Quaternion (Transform::*get)() const>
Four GetQuaternion(Target target) {
  const Transform* const transform = TransformOf(target);
  if (!transform) return {};
  const Quaternion value = (transform->*get)();
  return {value.x, value.y, value.z, value.w};
}

Three GetScale(Target target, bool isLocal) {
  return isLocal ? GetNumbers<&Transform::localScale>(target) : GetNumbers<&Transform::lossyScale>(target);
}

void DescribeSettings(Builder& util) {
  util.Field("isClearCache", &Util::isClearCache)
      .Method("GetInt", WithDefaults(&Util::GetInt, 0))
      .Method("GetFloat", WithDefaults(&Util::GetFloat, 0))
      .Method("GetKey", &Util::GetKey)
      .Method("HasKey", &Util::HasKey)
      .Method("GetString", &Util::GetString)
      .Method("GetStringByBase64", &Util::GetStringByBase64)
      .Method("SetInt", &Util::SetInt)
      .Method("SetFloat", &Util::SetFloat)
      .Method("SetString", &Util::SetString)
      .Method("SetStringByBase64", &Util::SetStringByBase64)
      .Method("RemoveData", &Util::RemoveData)
      .Method("ClearCache", &Util::ClearCache)
      .Method("GetLineNum", &Util::GetLineNum)
      .Method("SetLineNum", &Util::SetLineNum);
}

void DescribeValues(Builder& util) {
  util.Method("Random", Overload<int, int>(&Util::Random), Overload<float, float>(&Util::Random))
      .Method("IsNumeric", &IsNumeric)
      .Method("UnicodeDecode",
              [](Text text) { return text ? std::optional(Util::UnicodeDecode(*text)) : std::nullopt; })
      .Method("GetTable", [] { return std::vector<int>(100, 101); })
      .Method("Int", &Util::Int)
      .Method("Float", &Util::Float)
      .Method("Long", &Util::Long)
      .Method("Uid", &Util::Uid)
      .Method("IsNumber", &Util::IsNumber)
      .Method("Encode", &Util::Encode)
      .Method("Decode", &Util::Decode)
      .Method("Base64Encode", &Util::Base64Encode)
      .Method("Base64Decode", &Util::Base64Decode)
      .Method("UnicodeEncode", &Util::UnicodeEncode)
      .Method("md5", &Util::md5)
      .Method("HashToMD5Hex", &Util::HashToMD5Hex)
      .Method("md5file", &Util::md5file)
      .Method("Md5Sum", &Util::Md5Sum)
      .Method("EncodeHtpStr", &Util::EncodeHtpStr)
      .Method("DencodeHtpStr", &Util::DencodeHtpStr)
      .Method("GetTime", &Util::GetTime)
      .Method("GetTimeStamp", &Util::GetTimeStamp)
      .Method("GetTimeStampMs", &Util::GetTimeStampMs)
      .Method("GetCurrTime", &Util::GetCurrTime)
      .Method("IsDaylight", &Util::IsDaylight);
}

void DescribeEnvironment(Builder& util) {
  util.Method("GetPlatForm", &Util::GetPlatForm)
      .Property("isApplePlatform", &Util::isApplePlatform)
      .Property("NetAvailable", &Util::NetAvailable)
      .Property("IsWifi", &Util::IsWifi)
      .Property("isLogin", &Util::isLogin)
      .Property("isMain", &Util::isMain)
      .Property("isFight", &Util::isFight)
      .Property("DataPath", &Util::DataPath)
      .Method("CheckEnvironment", &Util::CheckEnvironment)
      .Method("Vibrate", &Util::Vibrate)
      .Method("ClearMemory", &Util::ClearMemory)
      .Method("GetLocalIP", &Util::GetLocalIP)
      .Method("AppContentPath", &Util::AppContentPath)
      .Method("LuaPath", &Util::LuaPath)
      .Method("SearchLuaPath", &Util::SearchLuaPath)
      .Method("AddLuaPath", &Util::AddLuaPath)
      .Method("RemoveLuaPath", &Util::RemoveLuaPath)
      .Method("GetFileText", &Util::GetFileText)
      .Method("PrintDataToTxt", &Util::PrintDataToTxt);
}

void DescribePackagedText(Builder& util) {
  util.Property("majiaFileReplace", &Util::majiaFileReplace)
      .Method("ReadResourcesText", WithDefaults(&Util::ReadResourcesText, false, false))
      .Method("ReadTextByPath", WithDefaults(&Util::ReadTextByPath, false, false, false))
      .Method("WriteTextByPath", WithDefaults(&Util::WriteTextByPath, false, false))
      .Method("WriteBytestByPath", WithDefaults(&Util::WriteBytestByPath, false))
      .Method("EncodeFileByXXTea", WithDefaults(&Util::EncodeFileByXXTea, ""))
      .Method("DecodeFileByXXTea", WithDefaults(&Util::DecodeFileByXXTea, ""));
}

void DescribeGlue(Builder& util) {
  using Message = const reflect::Value&;
  util.Method("Log", [](Message message) { Util::Log(message.ToText()); })
      .Method("LogWarning", [](Message message) { Util::LogWarning(message.ToText()); })
      .Method("LogError", [](Message message) { Util::LogError(message.ToText()); })
      .Method("CallMethod",
              [](std::string_view module, std::string_view func, reflect::Rest args) {
                Util::CallMethod(module, func, convert::ToArray(std::move(args)));
              })
      .Method("AddClick", &Util::AddClick)
      .Method("AddCertificatesSignedWithASpecificPublicKey", &Util::AddCertificatesSignedWithASpecificPublicKey);
}

void DescribeObjects(Builder& util) {
  util.Method("Get", [](Target target, std::string_view type) { return Util::Get(Util::OwnerOf(target), type); })
      .Method("Child", [](Target target, std::string_view path) { return Util::Child(Util::OwnerOf(target), path); })
      .Method("Peer", [](Target target, std::string_view path) { return Util::Peer(Util::OwnerOf(target), path); })
      .Method("ClearChild", &Util::ClearChild)
      .Method("FindForSubName", &Util::FindForSubName)
      .Method("AddComponent", &Util::AddComponent)
      .Method("LoadAsset", &Util::LoadAsset)
      .Method("LoadMirv", &Util::LoadMirv)
      .Method("RecursiveSetLayer", &Util::RecursiveSetLayer);
}

void DescribeTransforms(Builder& util) {
  util.Method("SetPos", &SetVector<&Transform::SetPosition>, &SetNumbers<&Transform::SetPosition>, &SetPosBeside)
      .Method("SetLocalPos", &SetVector<&Transform::SetLocalPosition>, &SetNumbers<&Transform::SetLocalPosition>)
      .Method("Translate", &SetNumbers<&Transform::Translate>)
      .Method("SetRotation", &SetNumbers<&Transform::SetEulerAngles>)
      .Method("SetLocalRotation", &SetNumbers<&Transform::SetLocalEulerAngles>)
      .Method("SetLocalScale", &SetNumbers<&Transform::SetLocalScale>)
      .Method("GetPosition", &GetNumbers<&Transform::position>)
      .Method("GetPos", &GetNumbers<&Transform::position>)
      .Method("GetLocalPos", &GetNumbers<&Transform::localPosition>)
      .Method("GetRotation", &GetQuaternion<&Transform::rotation>)
      .Method("GetLocalRotation", &GetQuaternion<&Transform::localRotation>)
      .Method("GetEulerAngles", &GetNumbers<&Transform::eulerAngles>)
      .Method("GetLocalEulerAngles", &GetNumbers<&Transform::localEulerAngles>)
      .Method("GetScale", &GetScale);
}

void DescribeMaterials(Builder& util) {
  using Picture = const Ref<Texture>&;
  util.Method("SetShaderTexture", Overload<const Ref<SceneObject>&, std::string_view, Picture>(&Util::SetShaderTexture),
              Overload<const Ref<Renderer>&, std::string_view, Picture>(&Util::SetShaderTexture))
      // The table is a copy, so what remains of it comes back.
      .Method("ClearEmptyMaterialInstance",
              [](Util::CopyRegister container) {
                Util::ClearEmptyMaterialInstance(container);
                return container;
              })
      .Method("SetInstanceMaterialsByQuorl", &Util::SetInstanceMaterialsByQuorl)
      .Method("CheckMaterialsIsTheSame", &Util::CheckMaterialsIsTheSame)
      .Method("CheckHasSameNameMaterial", &Util::CheckHasSameNameMaterial)
      .Method("GetInstanceMaterialNum", &Util::GetInstanceMaterialNum)
      .Method("SetMaterialToGo", &Util::SetMaterialToGo)
      .Method("SetRoleMainColor", &Util::SetRoleMainColor)
      .Method("GetTexture2DFromPath", &Util::GetTexture2DFromPath)
      .Method("SetTexture2DFromAllPath", &Util::SetTexture2DFromAllPath)
      .Method("SetMainCameraDepthEnable", &Util::SetMainCameraDepthEnable)
      .Method("DynamicAddLayerScript", &Util::DynamicAddLayerScript);
}

}  // namespace

void DescribeUtil(reflect::Registry& types) {
  Builder util = types.Class<Util>("Util");
  DescribeSettings(util);
  DescribeValues(util);
  DescribeEnvironment(util);
  DescribePackagedText(util);
  DescribeGlue(util);
  DescribeObjects(util);
  DescribeTransforms(util);
  DescribeMaterials(util);
  util.Internal().Method("CheckRuntimeFile", &Util::CheckRuntimeFile);

  types.Class<EncryptUtil>("Core.Utilities.EncryptUtil")
      .Method("IsNumeric", &IsNumeric)
      .Method("Encode", &Util::Encode)
      .Method("Decode", &Util::Decode)
      .Method("HashToMD5Hex", &Util::HashToMD5Hex)
      .Method("md5", &Util::md5)
      .Method("md5file", &Util::md5file);
}

}  // namespace kelt
