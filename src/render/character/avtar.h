#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ordered_map.h"
#include "platform/world/component.h"

namespace kelt {

class AnimationClip;
class Animator;
class BoxCollider;
class Material;
class Mesh;
class OverrideController;
class Renderer;
class Shader;
class SkinnedMeshRenderer;

/// A character: one skinned renderer put together from parts, clips loaded by name into its animator, and changes of
/// its materials and shaders. See docs/effects/characters.md.
class Avtar final : public Component {
 public:
  using Materials = std::vector<Ref<Material>>;
  using ClipCallback = std::function<void(Ref<AnimationClip> clip)>;
  /// By clip name.
  using ControllerSet = std::map<std::string, Ref<OverrideController>>;

  /// One material of a part, with the geometry that it draws.
  struct SkinMeshInfo {
    /// "<renderer>_<part>_<material index>".
    std::string skinMeshName;
    Materials materials;
    Ref<Mesh> mesh;
    std::vector<std::string> bonesName;
    int subMesh = 0;
  };

  /// Where a character is shown. X is the world, with a silhouette where something hides it.
  enum class ShaderType { X, UI, UILight, UIPBR, UICreateShow };

  enum class ShaderEnum {
    Hero,
    Hero_X,
    Hero_UI,
    Hero_UI_Light,
    SphereRealm,
    SphereRealm_UI,
    SphereRealm_X,
    Ride,
    Ride_UI,
    Ride_X,
    Wing,
    Wing_UI,
    Wing_X,
    NewEntity,
    NewEntity_X,
    NewEntity_UI,
    NewEntity_Light,
    PBR_UI,
    CreateShow_UI,
    PBR,
    PBR_X,
  };

  // Parts.

  /// The object that gets the renderer, and in whose tree, as it is now, bones are looked for. By default its own.
  void SetSkeleton(const Ref<SceneObject>& skeleton);
  /// Replaces the part of that name. The part's meshes and materials are used, not copied. Its further active skinned
  /// renderers join under the part name "others". A part without any is a logged error and changes nothing.
  void ChangeSkinnedMesh(const std::string& name, SceneObject& part, bool generate);
  /// Removes every entry whose name contains `name`.
  void RemoveSkinMeshInfo(const std::string& name, bool generate);
  std::vector<SkinMeshInfo> GetSkinMeshInfo(const std::string& name) const;
  /// Rebuilds the renderer from the entries, unless there are none. An unknown bone follows the skeleton's root.
  void Generate();
  /// For the next `Generate`.
  void SetMeshUpdateWhenOffscreen(bool update) { mesh_updateWhenOffscreen = update; }
  /// Fills `target` with all the entries as one mesh, in the renderer's present pose.
  void BakeCombinedMeshWithSkmrInfos(SkinnedMeshRenderer& renderer, Mesh& target) const;
  /// The object's box collider; else a new one, unless the renderer has no size.
  static Ref<BoxCollider> InitBoxCollider(SceneObject& object, Renderer& renderer);

  // Clips. Each plays in the animator's state of the same name.

  /// From the character's type and the clip's name: the key of its count, and its asset.
  static constexpr std::string_view pathFormat = "{0}/{1}";
  static constexpr std::string_view pathFormatAim = "Animations/{0}/Animation/{1}";
  /// The types whose registered controllers are never released.
  static constexpr std::array<std::string_view, 4> stayAnimTypes = {"m_d_c_00", "m_g_c_00", "f_s_c_00", "f_j_c_00"};

  static void SetAnimatorController(Animator& animator, const std::string& path);
  /// Comes before any playing.
  void SetAnimation(Animator& animator, std::string type, std::optional<std::string> animDir);
  /// These three give false when the clip cannot be had. An inactive character plays it once it is enabled.
  bool LoadAnimation(const std::string& name);
  bool PlayAnimation(const std::string& name);
  /// Fades over the share `t` of the clip that is playing.
  bool PlayAnimationMix(const std::string& name, float t);
  /// With `t` 0 there is no fade. `onLoaded` runs only if the clip is still the one asked for last when it arrives.
  /// When it cannot be had, the clip `defaultName` is loaded, but not played.
  void PlayAnimationAsyn(const std::string& name, float t, const std::string& defaultName, ClipCallback onLoaded);
  /// A call for a clip that is on its way is dropped, with its callback.
  void LoadAnimationAsyn(const std::string& name, float t, const std::string& defaultName, ClipCallback onLoaded);
  /// -1 without an animator, and while inactive.
  float GetAnimationNormalizedTime() const;
  /// The number of characters that hold the clip.
  static int ClipCount(const std::string& type, const std::string& name);

  /// Releases registered controllers and their clips. The first form also has the shaders looked up again.
  static void Clear();
  static void Clear(const std::string& type);
  static void Clear(const std::string& type, const ControllerSet& set);

  // Materials. These go to the object's own renderer, or else to the first below it.

  /// Loads "Mirvs/Materials/<path>", and then draws with the first material and that one. Ignored during such a load.
  void AddExtraMat(const std::string& path);
  /// Takes off the materials whose names contain one of the pieces of "a|b", until the component is disabled.
  void RemoveMatByName(const std::string& namesStr);

  /// Gives each material the variant of its initial shader for a key of `ShaderTypeSign`. With `isArtEditing` the
  /// shared materials change, and otherwise the renderer's own copies.
  static void ChangeShader(const Ref<SceneObject>& object, const std::string& type = "x", bool isArtEditing = false);
  static void ResetShader(const Ref<SceneObject>& object, bool isArtEditing);

  static OrderedMap<std::string, ShaderType> ShaderTypeSign;
  static OrderedMap<std::string, ShaderEnum> ShaderPathDic;
  /// The variants of each base shader.
  static std::map<ShaderEnum, std::map<ShaderType, ShaderEnum>> ShaderConnection;
  /// Variants that several bases share, each with the base to record for a material that is first seen with it.
  static OrderedMap<ShaderEnum, ShaderEnum> ForceSaveOriShader;
  /// Filled by the first `ChangeShader`.
  static std::map<ShaderEnum, Ref<Shader>> ShaderDic;
  /// For each material's name, the name of its initial shader.
  static std::map<std::string, std::string> saveMatOriShader;

  std::function<void()> onEnable;
  std::function<void()> onDisable;

 private:
  friend void DescribeAvtar(reflect::Registry& types);

  struct LoadedClip {
    Ref<AnimationClip> clip;
    /// What it was loaded under; the character's may have changed since.
    std::string type;
  };
  struct ClipRequest {
    std::string type;
    std::string name;
    float fade;
    std::string defaultName;
    ClipCallback onLoaded;
  };

  void OnEnable() override;
  void OnDisable() override;
  /// In place of `OnDestroy`: a character that has never been active may hold clips too.
  void Dispose() override;

  void AddEntries(const std::string& partName, SkinnedMeshRenderer& renderer);
  Ref<Mesh> CombineEntries(bool mergeSubMeshes) const;
  void AddBoneTo(std::vector<Ref<Transform>>& bones, const SkinMeshInfo& entry) const;

  bool LoadAndPlay(const std::string& name, std::optional<float> fade);
  void Play(const std::string& name, std::optional<float> fade);
  void PlayLoaded(const std::string& name, float fade, const ClipCallback& onLoaded);
  void OnClipArrived(const ClipRequest& request, const Ref<AnimationClip>& clip);
  void KeepClip(const std::string& type, const std::string& name, const Ref<AnimationClip>& clip);
  void ReleaseAnimation();
  static void ClearCount(const std::string& type, const ControllerSet& set);

  static Ref<Renderer> RendererOf(const Ref<SceneObject>& object);
  void KeepExtraMat(const Material& material, const std::string& path);
  void ReleaseUnusedExtraMats();

  static inline std::map<std::string, ControllerSet> _allControllers;
  /// The characters that use each type's set.
  static inline std::map<std::string, int> _allControllersCount;
  static inline std::map<std::string, int> _allClipsCount;
  static inline bool _initShader = false;

  Ref<SceneObject> _skeleton;
  std::vector<SkinMeshInfo> _skmrInfos;
  std::vector<Ref<Transform>> _allChildTs;
  Ref<Mesh> _geMesh;
  bool mesh_updateWhenOffscreen = false;

  Ref<Animator> _animator;
  Ref<OverrideController> _controller;
  bool newCtl = false;
  ControllerSet _controllers;
  std::map<std::string, LoadedClip> _animationClips;
  std::vector<std::string> _loadingAnimationClips;
  std::string _type;
  std::string _animDir;
  std::string m_disActName;
  std::string m_curPlayingAniName;

  /// For each extra material's name, the asset to give back once no copy of it is in use: the copies need its textures.
  std::map<std::string, std::string> _extraMatPath;
  bool _isLoadingExMat = false;
  std::optional<Materials> _oriMats;
};

}  // namespace kelt
