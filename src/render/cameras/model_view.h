#pragma once

#include "platform/base/math/vector.h"
#include "platform/gfx/textures/render_texture.h"

// What the cameras that show a model in a UI texture have in common.

namespace kelt {

class Camera;
class PostProcessingController;
class TextureWidget;
class Transform;

namespace model_view {

/// The layout that widgets are authored for.
inline constexpr Vector2 kReferenceSize = {1334, 750};
inline constexpr int kDepthBits = 24;

Ref<TextureWidget> WidgetOfParent(const Transform& transform);
Vector2 SizeOf(const TextureWidget& widget);
/// Gives the widget its authored size, scaled from the reference height to the UI's.
void ScaleToUi(TextureWidget& widget, Vector2 authoredSize);

/// The samples that the scripts want for such a texture; 1 when they give no answer.
int AskAntiAliasing();
/// Has the camera fill a new temporary, which the widget shows.
ScopedTarget Connect(Camera& camera, TextureWidget& widget, int width, int height, int antiAliasing = 1);
/// Takes the camera, if there is one, off its target, and gives `texture` back. The target may be another component's.
void Disconnect(const Ref<Camera>& camera, ScopedTarget& texture);

/// The layer "UIModel", where the volume for such cameras is.
int VolumeMask();
/// The main camera's, or without a main camera any.
Ref<PostProcessingController> FindController();

}  // namespace model_view
}  // namespace kelt
