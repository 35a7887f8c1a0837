#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/reflect/ref.h"

namespace kelt {

class AnimationClip;
class Animator;
class Mesh;
class SceneObject;
class SkinnedMeshRenderer;

/// For scripts that put a character together without an `Avtar`.
class RoleUtil {
 public:
  /// Wraps the animator's controller in an override controller, unless it is one.
  static void AddController(Animator& animator);
  /// Both do nothing for an animator without a controller, and throw for an unknown slot.
  static void AddAnimClip2Controller(Animator& animator, const Ref<AnimationClip>& clip, const std::string& name);
  static void RemoveAnimClip4Controller(Animator& animator, const std::string& name);

  static void AddSkinnedMeshRenderer2List(const std::string& uid, const Ref<SkinnedMeshRenderer>& renderer);
  /// Gives the object's skinned renderer one mesh of the uid's renderers, and their materials; its bones are the
  /// caller's business. The list stays for the next call. With fewer than two it is dropped, and the result is empty.
  static Ref<Mesh> CombineModelMesh(SceneObject& object, const std::string& uid);

  /// Replaces the shader `fromShaderName`, or any when that is empty, on the own materials of the object's renderer, or
  /// with `all` of every renderer of its tree. False when there is no shader `toShaderPath`.
  static bool ChangeShader(SceneObject& object, const std::string& fromShaderName, const std::string& toShaderPath,
                           bool all);

 private:
  static inline std::map<std::string, std::vector<Ref<SkinnedMeshRenderer>>> _uid2SkinnedMeshRenderer;
};

}  // namespace kelt
