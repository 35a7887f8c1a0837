#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math/color.h"
#include "platform/world/scene_object.h"

namespace kelt {

class EventCamera;
class LuaPanel;
class Panel;
class Renderer;
class Texture2D;
class TextureWidget;
class UiRoot;
class Widget;
struct MenuButtonRect;

/// The scripts' library for building screens.
class UIUtil {
 public:
  using Components = std::vector<Ref<Component>>;
  using AssetCallback = std::function<void(Ref<Object> asset, bool success)>;

  /// A scene object, or a component that stands for its object. An empty one throws.
  class Target {
   public:
    Target(const Ref<Object>& object);
    template <class T>
    Target(const Ref<T>& object) : Target(Ref<Object>(object)) {}
    Target(Object* object) : Target(Ref<Object>(object)) {}
    Target(Object& object) : Target(&object) {}

    SceneObject* operator->() const { return object_; }
    SceneObject& operator*() const { return *object_; }

   private:
    SceneObject* object_;
  };

  // Finders. A `component` is the short name of a class, and passes through the class-name map of re-skinned builds.
  // A `name` is a path of child names joined by "/"; with `deep`, the name of any object of the tree, active or not.

  static Ref<Transform> GetChildByName(Target parent, std::string_view name);
  static Ref<Component> GetChildByName(Target parent, const std::string& component, std::string_view name,
                                       bool deep = false);
  template <class T>
  static Ref<T> GetChildByName(Target parent, std::string_view name) {
    const Ref<Transform> child = GetChildByName(parent, name);
    return child ? child->GetComponent<T>() : nullptr;
  }
  /// One entry for each name, empty where it is missing. With `deep`, every match in the order of the tree.
  static Components GetChildrenByName(Target parent, const std::string& component, bool deep,
                                      const std::vector<std::string>& names);
  static Components GetChildrenByName(Target parent, const std::string& component,
                                      const std::vector<std::string>& names);
  /// The names are `prefix` and each number of the range, with both ends. None, with a logged error, for a reversed
  /// one.
  static std::optional<Components> GetChildrenByName(Target parent, const std::string& component,
                                                     const std::string& prefix, int minIndex, int maxIndex,
                                                     bool deep = false);
  /// `findSubClass` counts only for the classes that `GetComponent` can add.
  static Components GetComponents(Target it, const std::string& component, bool findSubClass = false);
  static Components GetComponentsInChildren(Target it, const std::string& component, bool findSubClass = false);
  static Ref<Component> GetChildInComponents(const Components& components, const std::string& name);
  /// Adds a missing one when its class is among those that scripts may add by name.
  static Ref<Component> GetComponent(Target it, const std::string& component);

  /// The keys of `GetComponent`: the classes that scripts may add by name.
  static std::span<const std::string_view> componentTable();

  // The tree.

  /// Leaves the child unturned and unscaled, at the parent's origin or at the given place.
  static void AddChild(Target parent, Target child);
  static void AddChild(Target parent, Target child, int x, int y, int z);
  /// These two do nothing without an object.
  static void RemoveAllChildren(const Ref<Object>& transform);
  /// Resets the scroll view of the grid's parent, and lays the grid out.
  static void RestGrid(const Ref<Object>& gridGo);

  // Screens: instances of templates, pooled by the resource facade. Empty when the template is missing.

  /// Without a parent it goes under the UI layer.
  static Ref<SceneObject> GetUIQuorl(const std::string& path, const std::string& name, const Ref<Transform>& parent);
  /// These three take it from the folder "gui". Here no parent means none.
  static Ref<SceneObject> GetUIQuorl(const std::string& name, const Ref<Transform>& parent);
  static Ref<SceneObject> GetUIQuorl(const std::string& name);
  static Ref<LuaPanel> GetUI(const std::string& name);
  /// Tells the object's `LuaPanel`, and pools the object if that allows it. Any other is destroyed.
  static void RecycleUI(Target go);

  // Positions and sizes.

  static constexpr std::string_view kRootName = "UIRootMirv";

  /// The first UI root, which is remembered for as long as it lives; empty without one.
  static Ref<UiRoot> uiroot();
  /// The object called `kRootName`; empty without one.
  static Ref<Transform> FindRootObject();
  /// Throws when there is no object "UIRootMirv/Camera".
  static Ref<EventCamera> GetMainUICamera();

  /// Where the UI's world, and the main camera's viewport, show a point. Both give it back while a camera is missing.
  static Vector3 WorldToUI(float x, float y, float z);
  static Vector3 WorldToView(float x, float y, float z);
  /// Moves `target` to where the UI shows the point `offY` above `source`.
  static void WorldToUI(const Ref<Transform>& target, const Ref<Transform>& source, float offY);
  /// From the space of `o` into that of the root object, or of `target`.
  static Vector3 ChangePosInUIRoot(Target o, Vector3 pos);
  static Vector3 ChangePosInTargetRoot(Target o, Vector3 pos, Target target);

  /// The safe area and the whole screen, in whole UI units; in pixels without a UI root.
  static Vector2 QelmSize();
  static Vector2 GetResolution();
  static float GetScreenAspect();
  /// In UI units.
  static MenuButtonRect GetWeChatMenuButton();

  // Widgets.

  static void SetUISpriteName(Target spriteGo, const std::string& name);
  static void UpdateAnchorsAllChildren(Target go);
  /// Switches the active widgets from following their anchors at the start to following them every frame, or back.
  static void SetNodeAnchor(Target parentGo, bool start2Update);
  /// Shifts the depths of the tree's panels, and gives their range. The maximum is never below 0.
  static void ChangePanelDepth(Target panelGo, int offDepth, int& minDepth, int& maxDepth);
  /// Gives a sprite or texture widget the width `w`, or without one its picture's, and the height that goes with it.
  static void AdjustHeight(const Ref<Widget>& widget, int w);
  /// Both show the start of the object's tween, if it has one.
  static void ReSetTweenPosition(Target go);
  static void ReSetTweenRotation(Target go);

  // Materials. Alphas and floats go into the renderers' property blocks, so their materials stay shared. An empty
  // `go`, renderer or texture is ignored, here and in the two groups below.

  /// Sets "_Color" to white with that alpha, below the transform but not on it.
  static void SetRoleAlpha(const Transform& transform, float value);
  /// The key is "_Alpha".
  static void SetShaderFloat(const Ref<SceneObject>& go, float value);
  /// On the tree's active skinned renderers or, without any, on the object's own renderer.
  static void SetShaderFloat(const SceneObject& go, std::string_view key, float value);
  static void SetShaderFloat(const Ref<Renderer>& renderer, std::string_view key, float value);
  static void SetMaterialUV(const Ref<TextureWidget>& texture, float x, float y);
  /// Sets "_TintColor" on own materials, below the object but not on it. They keep their alpha; `a` is not used.
  static void SetQuorlTintColor(const Ref<SceneObject>& go, float r, float g, float b, float a);

  // Particle effects. Scaling reaches the trails, and the constant sizes of those systems that do not follow their
  // parents' scale. It gives the factor that it applied, for the reset; 0 without an object.

  /// In seconds; -1 for an effect that loops, has an animator or emits nothing.
  static float GetParticleSystemLength(const Transform& transform);
  /// By the object's local or world scale.
  static float ScaleParticleSystem(const Ref<SceneObject>& go, bool locals = false);
  /// Also scales the object, so that its local x becomes `scale`.
  static float ScaleParticleSystem(const Ref<SceneObject>& go, float scale);
  /// By the object's local scale, or by its scale within a UI that is 750 units high.
  static float ScaleUIParticleSystem(const Ref<SceneObject>& go, bool locals);
  /// Living particles keep their size.
  static void ResetScaleParticleSystem(const Ref<SceneObject>& go, float scale, bool scaleTransform);
  /// Playing and pausing also set the animators' speed, to 1 and 0.
  static void PlayParticleSystem(const Ref<SceneObject>& go);
  static void PauseParticleSystem(const Ref<SceneObject>& go);
  static void ResumeParticleSystem(const Ref<SceneObject>& go) { PlayParticleSystem(go); }
  /// Leaves the systems empty and paused at their start.
  static void StopParticleSystem(const Ref<SceneObject>& go);

  // Effects among widgets. A `path` lies in the folder "Effect/UIEffect".

  using EffectCallback = std::function<void(Ref<SceneObject> effect)>;

  static constexpr int kDefaultWidgetOffset = 1;

  /// Sets the render queue of each renderer's first material, once: to `offset`, or to that much above the widget.
  static void SetEffectOrder(const Ref<SceneObject>& go, int offset);
  static void SetEffectOrder(const Ref<SceneObject>& go, const Ref<Widget>& widget, int offset = kDefaultWidgetOffset);
  /// Above the whole UI.
  static void SetEffectByGo(const Ref<SceneObject>& go);
  /// Keeps the effect above the widget from now on; see EffectUIDepthAnchor.
  static void AddEffectAnchor(const Ref<SceneObject>& go, const Ref<Widget>& target, int offset,
                              const Ref<Panel>& targetPanel);
  static void AddEffectAnchor(const Ref<SceneObject>& go, int offset);
  /// With a callback the load is asynchronous, the result empty, and the effect gets no anchor.
  static Ref<SceneObject> GetUIEffect(const std::string& path, const Ref<Transform>& parent, const Ref<Widget>& widget,
                                      int offset, EffectCallback onComplete);
  static Ref<SceneObject> GetUIEffect(const std::string& path, const Ref<Transform>& parent, const Ref<Widget>& widget,
                                      EffectCallback onComplete);
  /// Anchors the effect. Gives the request's uid, or -1 when a pool has answered at once.
  static int GetUIEffectAsync(const std::string& path, const Ref<Transform>& parent, const Ref<Widget>& widget,
                              int offset, EffectCallback onComp, float x = 0, float y = 0, int scale = 1);

  // The editor's record of the assets in use.

  static void OnOpenUI(const std::string& name);
  static void SaveRecordResource();

  // Textures of the folder "Texture". Each load takes a reference, which `RecycleTexture` gives back.

  static constexpr std::string_view textureFormat = "Texture/{0}";

  /// With a callback the load is asynchronous, and the result empty.
  static Ref<Texture2D> GetTexture(const std::string& name, AssetCallback onComplete = {});
  /// Also unloads the bundle.
  static void GetTextureAsync(const std::string& name, AssetCallback onComplete);
  static void RecycleTexture(const std::string& name);

  /// The caller owns the texture. Both throw when the text is empty or its code does not fit.
  static Ref<Texture2D> GetQRCodeTex(std::string_view str, int width, int height);
  static std::vector<Color32> GeneQRCode(std::string_view formatStr, int width, int height);
};

}  // namespace kelt
