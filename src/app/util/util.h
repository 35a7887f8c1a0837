#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/math/color.h"
#include "platform/world/scene_object.h"

namespace kelt {

class Bundle;
class Material;
class Renderer;
class Texture;
class Texture2D;
class TextureWidget;
class WebRequest;

/// What the framework and the scripts share. Conversions, codecs and times serve any thread; the rest is main thread
/// only. The scripts' shortcuts for moving and turning objects are in util_type.cpp.
class Util {
 public:
  // Settings. Keys get the prefix "KELT__", and a write is on disk when the call returns.

  static std::string GetKey(std::string_view key);
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key);
  static std::string GetStringByBase64(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void SetStringByBase64(std::string_view key, std::string_view value);
  /// Does not save.
  static void RemoveData(std::string_view key);

  /// Set by `ClearCache`. While it is, no Lua chunk is handed out.
  static inline bool isClearCache = false;
  /// Deletes the download cache, the installed asset packs and every setting.
  static void ClearCache();
  /// The download line: 0 the usual CDN, 1 the store's asset packs, 2 the CDN in their place.
  static int GetLineNum();
  /// Only logs.
  static void SetLineNum(int lineNum);

  // Conversions and checks. A value that does not convert throws.

  /// Halves round to even; nil is 0.
  static int Int(const reflect::Value& value);
  /// Rounded to two decimals.
  static float Float(const reflect::Value& value);
  /// Reads the value's text as hexadecimal.
  static int64_t Long(const reflect::Value& value);
  /// Without `max` for integers, with it for floats.
  static int Random(int min, int max);
  static float Random(float min, float max);
  /// What follows the last "_".
  static std::string Uid(std::string_view uid);
  /// Not empty, and only numerals of any script.
  static bool IsNumeric(std::string_view text);
  /// Nothing but 0 to 9.
  static bool IsNumber(std::string_view text);

  // Codecs and digests.

  /// Base64.
  static std::string Encode(std::string_view message);
  static std::string Decode(std::string_view message);
  /// Base64 twice over.
  static std::string Base64Encode(std::string_view text);
  static std::string Base64Decode(std::string_view text);
  /// A backslash, "u" and four digits for each 16-bit unit outside printable ASCII, and for the blank.
  static std::string UnicodeEncode(std::string_view text);
  static std::string UnicodeDecode(std::string_view text);
  /// Lower-case digits.
  static std::string md5(std::string_view source);
  static std::string HashToMD5Hex(std::string_view source) { return md5(source); }
  static std::string md5file(std::string_view file);
  /// Upper-case digits, of the text with "?" for whatever is not ASCII.
  static std::string Md5Sum(std::string_view input);
  /// The codec of the server mode check, which `GameConfig::checkXXKey` chooses.
  static std::string EncodeHtpStr(const std::string& text);
  static std::string DencodeHtpStr(const std::string& text);

  // Time since 1970-01-01 UTC.

  /// Milliseconds.
  static int64_t GetTime();
  /// Seconds, rounded.
  static int64_t GetTimeStamp();
  /// Seconds too, with three decimals.
  static double GetTimeStampMs();
  /// The local clock: "09:05:07.042".
  static std::string GetCurrTime();
  static bool IsDaylight();

  // The environment.

  static int GetPlatForm();
  static bool isApplePlatform();
  static bool NetAvailable();
  static bool IsWifi();
  /// Whether the loaded scene has that name.
  static bool isLogin();
  static bool isMain();
  static bool isFight();
  static bool CheckEnvironment() { return true; }
  static void Vibrate() {}
  static void ClearMemory();
  /// Of the last wired or wireless interface that is up and has one.
  static std::string GetLocalIP();
  /// In the editor: -1 without packaged files, -2 without generated wrappers. Otherwise 0.
  static int CheckRuntimeFile();

  // Paths. Folders end in "/".

  static std::string DataPath();
  static std::string AppContentPath();
  static std::string LuaPath(std::string name);
  /// The file in the first search folder that has it; failing that, in the last.
  static std::string SearchLuaPath(const std::string& fileName);
  static void AddLuaPath(std::string path);
  static void RemoveLuaPath(const std::string& path);
  /// Throws for a missing file.
  static std::string GetFileText(std::string_view path);
  /// Only in the editor.
  static void PrintDataToTxt(std::string_view data, std::string_view path);

  // Packaged text. Re-skinned editions store some files under other names, and protected ones encipher them. A
  // missing file reads as the empty text.

  /// From the usual name of a file to its name in a re-skinned edition.
  static const std::map<std::string, std::string>& majiaFileReplace();
  static std::string ReadResourcesText(std::string path, bool isCache = false, bool forceRes = false);
  static std::string ReadTextByPath(std::string path, bool isCache = false, bool isCheckName = false,
                                    bool iswurl = false);
  static void WriteTextByPath(std::string path, std::string_view content, bool isAes = false,
                              bool isForceChangeName = false);
  /// Appends.
  static void WriteBytestByPath(std::string path, ByteSpan contents, bool isForceChangeName = false);
  /// The IV comes from the IV map, by file name; `ivKey` counts only for a path without one.
  static Bytes EncodeFileByXXTea(ByteSpan src, std::string_view path, std::string ivKey = {});
  static std::string DecodeFileByXXTea(ByteSpan src, std::string_view path, std::string ivKey = {});

  // Glue.

  /// Straight to the engine log.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void AddClick(const Ref<SceneObject>& go, std::function<void()> action);
  /// Calls the script function "module.func", without any "(Clone)", with the array as its one argument.
  static void CallMethod(std::string_view module, std::string_view func, std::vector<reflect::Value> args);
  /// Has the request validate the server's certificate in the normal way.
  static void AddCertificatesSignedWithASpecificPublicKey(WebRequest& request);

  // Scene objects. A `subnode` is a path of child names joined by "/".

  /// The object itself, or a component's object. Empty for anything else.
  static Ref<SceneObject> OwnerOf(const Ref<Object>& object);
  static Ref<Component> Get(const Ref<SceneObject>& go, std::string_view type);
  template <class T>
  static Ref<T> Get(const Ref<SceneObject>& go, std::string_view subnode) {
    const Ref<SceneObject> child = Child(go, subnode);
    return child ? child->GetComponent<T>() : nullptr;
  }
  /// Replaces the object's components of that type by a new one.
  template <class T>
  static Ref<T> Add(const Ref<SceneObject>& go) {
    if (!go) return nullptr;
    for (const Ref<T>& old : go->GetComponents<T>()) Destroy(old);
    return go->AddComponent<T>();
  }
  static Ref<SceneObject> Child(const Ref<SceneObject>& go, std::string_view subnode);
  /// Below the object's parent.
  static Ref<SceneObject> Peer(const Ref<SceneObject>& go, std::string_view subnode);
  static void ClearChild(const Ref<Transform>& parent);
  /// The last whose name contains `subName`.
  static Ref<Component> FindForSubName(const std::vector<Ref<Component>>& components, std::string_view subName);
  /// The class "assembly.classname"; empty when there is none.
  static Ref<Component> AddComponent(const Ref<SceneObject>& go, std::string_view assembly, std::string_view classname);
  /// Templates, from a bundle and from the built-in resources.
  static Ref<SceneObject> LoadAsset(const Ref<Bundle>& bundle, std::string_view name);
  static Ref<SceneObject> LoadMirv(std::string_view name);
  static void RecursiveSetLayer(const Ref<SceneObject>& go, int layer);

  // Materials and textures. A material whose name contains "Instance" counts as a renderer's own copy.

  using Materials = std::vector<Ref<Material>>;
  /// The copies that each renderer was given.
  using CopyRegister = std::map<Ref<Renderer>, Materials>;

  static void SetInstanceMaterials(CopyRegister& container, const Ref<SceneObject>& root, bool findChild);
  static void SetInstanceMaterialsByQuorl(const Ref<SceneObject>& root, bool findChild);
  /// Drops the entries that hold a destroyed copy, and destroys their other copies.
  static void ClearEmptyMaterialInstance(CopyRegister& container);
  static bool CheckMaterialsIsTheSame(const Materials& oldMats, const Materials& newMats);
  static bool CheckHasSameNameMaterial(const Materials& materials);
  static int GetInstanceMaterialNum();
  /// These three work on the active skinned renderers below the object or, without any, on its own renderer.
  static void SetMaterialToGo(const Ref<SceneObject>& go, const std::string& shaderName, bool isAdd);
  static Color SetRoleMainColor(const Ref<SceneObject>& go, Color color);
  static void SetShaderTexture(const Ref<SceneObject>& go, std::string_view key, const Ref<Texture>& value);
  static void SetShaderTexture(const Ref<Renderer>& renderer, std::string_view key, const Ref<Texture>& value);

  /// From a PNG or JPEG file, whose size it takes. Throws for an unknown format name.
  static Ref<Texture2D> GetTexture2DFromPath(int width, int height, std::string_view textureFormat,
                                             const std::string& imagePath);
  /// Returned at once. It is filled and given to the widget when the file, which may be packaged, has arrived.
  static Ref<Texture2D> SetTexture2DFromAllPath(int width, int height, std::string_view textureFormat,
                                                const std::string& imagePath, const Ref<TextureWidget>& widget,
                                                std::function<void(Ref<Texture2D>)> onComplete = {});
  static void SetMainCameraDepthEnable(bool enable);
  /// Calls back once the camera object has a post-processing layer; never when its resources do not load.
  static void DynamicAddLayerScript(const Ref<SceneObject>& handler, std::function<void()> callBack = {});
};

}  // namespace kelt
