/*
 * Makes the toolkit's types known to the reflection registry under string names. DescribeWidgets
 * is the way in and runs one function per group of types. Where an entry pairs a getter with a
 * setter, a write by name takes the same path as a call from code, with its clamping and its
 * marking of changes; an entry for a bare member just changes the value, and the type has to
 * notice by itself. Entries with a getter alone are for reading.
 */
#include "platform/gfx/shading/material.h"
#include "platform/gui/gui_types.h"
#include "platform/gui/text/font.h"
#include "platform/gui/widgets/label.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/sprite.h"
#include "platform/gui/widgets/texture_widget.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeAssets(reflect::Registry& types) {
  // Writing one of these members by name runs no code of the atlas, whereas its texture and its
  // list of sprites go through setters.
  types.Class<AtlasSprite>("AtlasSprite")
      .Stored("name", &AtlasSprite::name)
      .Stored("x", &AtlasSprite::x)
      .Stored("y", &AtlasSprite::y)
      .Stored("width", &AtlasSprite::width)
      .Stored("height", &AtlasSprite::height)
      .Stored("border", &AtlasSprite::border);
  types.Class<Atlas, Asset>("Atlas")
      .Stored("texture", &Atlas::texture, &Atlas::SetTexture)
      .Stored("sprites", &Atlas::sprites, &Atlas::SetSprites)
      .Method("GetSpriteNames", &Atlas::GetSpriteNames);
  // Gives access to `Default` and lists no state of a font.
  types.Class<Font, Asset>("Font").Method("Default", &Font::Default);
}

void DescribeRoot(reflect::Registry& types) {
  // Lookups by name depend on the string and not on the enumerator, so an enumerator can be
  // renamed freely while its string has to stay. A new enumerator needs a line here to be known by
  // name.
  types.Enum<UiRoot::Scaling>("UiRootScaling", {{"Fit", UiRoot::Scaling::Fit},
                                                {"FixedHeight", UiRoot::Scaling::FixedHeight},
                                                {"Pixels", UiRoot::Scaling::Pixels}});
  // Plain fields, in pixels of the host and not in UI units.
  types.Class<MenuButtonRect>("MenuButtonRect")
      .Field("width", &MenuButtonRect::width)
      .Field("height", &MenuButtonRect::height)
      .Field("top", &MenuButtonRect::top)
      .Field("right", &MenuButtonRect::right)
      .Field("bottom", &MenuButtonRect::bottom)
      .Field("left", &MenuButtonRect::left);
  // The three settings need no setters, since the root compares its scale in every Update and so
  // picks up a write within a frame. The entries after them are worked out on reading;
  // `screenSize` and `safeArea` are static and give the same answer for any root.
  types.Class<UiRoot, Component>("UiRoot")
      .Stored("scaling", &UiRoot::scaling)
      .Stored("designWidth", &UiRoot::designWidth)
      .Stored("designHeight", &UiRoot::designHeight)
      .Property("activeHeight", &UiRoot::activeHeight)
      .Property("pixelsPerUnit", &UiRoot::pixelsPerUnit)
      .Property("screenSize", &UiRoot::screenSize)
      .Property("safeArea", &UiRoot::safeArea);
}

void DescribeRect(reflect::Registry& types) {
  types.Enum<AnchorUpdate>("AnchorUpdate", {{"OnEnable", AnchorUpdate::OnEnable},
                                            {"EveryFrame", AnchorUpdate::EveryFrame},
                                            {"OnStart", AnchorUpdate::OnStart}});
  // A write to an anchor takes hold when the rectangle next follows its anchors: in the next pass
  // with `EveryFrame`, otherwise after an `UpdateAnchors` call or another event that makes it due.
  types.Class<Anchor>("Anchor")
      .Stored("relative", &Anchor::relative)
      .Stored("absolute", &Anchor::absolute)
      .Stored("target", &Anchor::target);
  // UiRect is abstract, so these entries serve the objects of derived classes. `alpha` and
  // `localRect` are virtual, and a pointer to a virtual member calls the override, so a widget and
  // a panel each answer with their own.
  types.Class<UiRect, Component>("UiRect")
      .Stored("leftAnchor", &UiRect::leftAnchor)
      .Stored("rightAnchor", &UiRect::rightAnchor)
      .Stored("bottomAnchor", &UiRect::bottomAnchor)
      .Stored("topAnchor", &UiRect::topAnchor)
      .Stored("anchorUpdate", &UiRect::anchorUpdate)
      .Property("alpha", &UiRect::alpha, &UiRect::SetAlpha)
      .Property("finalAlpha", &UiRect::finalAlpha)
      .Property("localRect", &UiRect::localRect)
      .Property("isAnchored", &UiRect::isAnchored)
      .Method("UpdateAnchors", &UiRect::UpdateAnchors);
}

void DescribePanel(reflect::Registry& types) {
  // Code outside sees these modes by their strings, such as "Soft", so the spelling is part of the
  // interface.
  types.Enum<Panel::Clipping>(
      "PanelClipping",
      {{"None", Panel::Clipping::None}, {"Hard", Panel::Clipping::Hard}, {"Soft", Panel::Clipping::Soft}});
  types.Enum<Panel::QueueMode>("PanelQueueMode", {{"Automatic", Panel::QueueMode::Automatic},
                                                  {"StartAt", Panel::QueueMode::StartAt},
                                                  {"Explicit", Panel::QueueMode::Explicit}});
  // Offers its update as a call and lists no settings.
  types.Class<RenderQueueFollower, Component>("RenderQueueFollower")
      .Method("UpdateRenderQueue", &RenderQueueFollower::UpdateRenderQueue);
  // `alpha` is stored here, although UiRect lists it as a mere property, because a panel has no
  // colour to carry it. The clip region and offset go through setters, while `clipping`,
  // `clipSoftness` and the queue settings are bare members, so writing those runs no panel code at
  // that moment. `onClipMove` is a handler and is listed as a field, apart from the stored
  // settings.
  types.Class<Panel, UiRect>("Panel")
      .Stored("depth", &Panel::depth)
      .Stored("alpha", &Panel::alpha, &Panel::SetAlpha)
      .Stored("clipping", &Panel::clipping)
      .Stored("baseClipRegion", &Panel::baseClipRegion, &Panel::SetBaseClipRegion)
      .Stored("clipOffset", &Panel::clipOffset, &Panel::SetClipOffset)
      .Stored("clipSoftness", &Panel::clipSoftness)
      .Stored("queueMode", &Panel::queueMode)
      .Stored("startingRenderQueue", &Panel::startingRenderQueue)
      .Field("onClipMove", &Panel::onClipMove)
      .Property("finalClipRegion", &Panel::finalClipRegion)
      .Property("viewSize", &Panel::viewSize)
      .Property("drawCallCount", &Panel::drawCallCount)
      .Method("IsVisible", &Panel::IsVisible)
      .Method("AddUIEffectDepth", &Panel::AddUIEffectDepth)
      .Method("RemoveUIEffectDepth", &Panel::RemoveUIEffectDepth)
      .Method("UpdateUIEffectDepth", &Panel::UpdateUIEffectDepth);
}

void DescribeWidget(reflect::Registry& types) {
  types.Enum<Pivot>("Pivot", {{"TopLeft", Pivot::TopLeft},
                              {"Top", Pivot::Top},
                              {"TopRight", Pivot::TopRight},
                              {"Left", Pivot::Left},
                              {"Center", Pivot::Center},
                              {"Right", Pivot::Right},
                              {"BottomLeft", Pivot::BottomLeft},
                              {"Bottom", Pivot::Bottom},
                              {"BottomRight", Pivot::BottomRight}});
  // The alpha is not stored separately, since it is part of `color`. Reading `width` or `height`
  // measures first, so a widget sized by its contents reports its current size, and it ignores
  // what is written. Setters may run before the widget has a panel: they then leave a mark that is
  // used once it joins one. Likewise `fitCollider` set on an inactive widget adds no collider
  // until the widget is refreshed.
  types.Class<Widget, UiRect>("Widget")
      .Stored("width", &Widget::width, &Widget::SetWidth)
      .Stored("height", &Widget::height, &Widget::SetHeight)
      .Stored("pivot", &Widget::pivot, &Widget::SetPivot)
      .Stored("depth", &Widget::depth, &Widget::SetDepth)
      .Stored("color", &Widget::color, &Widget::SetColor)
      .Stored("drawRegion", &Widget::drawRegion, &Widget::SetDrawRegion)
      .Stored("fitCollider", &Widget::fitCollider, &Widget::SetFitCollider)
      .Stored("material", &Widget::material, &Widget::SetMaterial)
      .Property("mainTexture", &Widget::mainTexture)
      .Property("panel", &Widget::panel)
      .Method("SetSize", &Widget::SetSize)
      .Method("MarkChanged", &Widget::MarkChanged);
}

void DescribePictures(reflect::Registry& types) {
  types.Enum<PictureWidget::DrawMode>(
      "PictureDrawMode", {{"Simple", PictureWidget::DrawMode::Simple}, {"Sliced", PictureWidget::DrawMode::Sliced}});
  // Holds the draw mode that sprites and texture widgets share, so their own entries do not repeat
  // it.
  types.Class<PictureWidget, Widget>("PictureWidget")
      .Stored("drawMode", &PictureWidget::drawMode, &PictureWidget::SetDrawMode);
  types.Class<Sprite, PictureWidget>("Sprite")
      .Stored("atlas", &Sprite::atlas, &Sprite::SetAtlas)
      .Stored("spriteName", &Sprite::spriteName, &Sprite::SetSpriteName)
      .Method("UseNativeSize", &Sprite::UseNativeSize);
  // Reads the stored texture with `texture()` and not with the virtual `mainTexture()`, so that
  // the widget's own texture is what gets stored and not one that a camera supplies. The name is
  // that of Widget's read-only entry, but here it can also be written. `uvRect`, `border` and
  // `solid` mark a change only if the new value differs.
  types.Class<TextureWidget, PictureWidget>("TextureWidget")
      .Stored("uvRect", &TextureWidget::uvRect, &TextureWidget::SetUvRect)
      .Stored("border", &TextureWidget::border, &TextureWidget::SetBorder)
      .Stored("solid", &TextureWidget::solid, &TextureWidget::SetSolid)
      .Stored("mainTexture", &TextureWidget::texture, &TextureWidget::SetMainTexture);
}

void DescribeLabel(reflect::Registry& types) {
  // These strings, too, are what a lookup by name goes by, so they have to outlast any renaming of
  // the enumerators.
  types.Enum<Label::Overflow>("LabelOverflow", {{"Shrink", Label::Overflow::Shrink},
                                                {"Clamp", Label::Overflow::Clamp},
                                                {"ResizeFreely", Label::Overflow::ResizeFreely},
                                                {"ResizeHeight", Label::Overflow::ResizeHeight}});
  types.Enum<Label::Alignment>("LabelAlignment", {{"Automatic", Label::Alignment::Automatic},
                                                  {"Left", Label::Alignment::Left},
                                                  {"Center", Label::Alignment::Center},
                                                  {"Right", Label::Alignment::Right}});
  types.Enum<Label::Effect>(
      "LabelEffect",
      {{"None", Label::Effect::None}, {"Shadow", Label::Effect::Shadow}, {"Outline", Label::Effect::Outline}});
  // All stored entries have setters, so no setting of a label is changed behind its back. Size,
  // colour, depth and pivot come with Widget and are not repeated. `printedSize` has no setter, as
  // it is a result and not a setting.
  types.Class<Label, Widget>("Label")
      .Stored("text", &Label::text, &Label::SetText)
      .Stored("font", &Label::font, &Label::SetFont)
      .Stored("fontSize", &Label::fontSize, &Label::SetFontSize)
      .Stored("overflow", &Label::overflow, &Label::SetOverflow)
      .Stored("alignment", &Label::alignment, &Label::SetAlignment)
      .Stored("maxLines", &Label::maxLines, &Label::SetMaxLines)
      .Stored("spacingX", &Label::spacingX, &Label::SetSpacingX)
      .Stored("spacingY", &Label::spacingY, &Label::SetSpacingY)
      .Stored("markup", &Label::markup, &Label::SetMarkup)
      .Stored("effect", &Label::effect, &Label::SetEffect)
      .Stored("effectColor", &Label::effectColor, &Label::SetEffectColor)
      .Stored("effectDistance", &Label::effectDistance, &Label::SetEffectDistance)
      .Property("printedSize", &Label::printedSize)
      .Method("PrintedSizeOf", &Label::PrintedSizeOf)
      .Method("GetCharacterPositions", &Label::GetCharacterPositions);
}

}  // namespace

// Base classes are described before those that derive from them: UiRect before Panel and Widget,
// and Widget before the pictures and the label. Assets come ahead of the sprites, texture widgets
// and labels that refer to them. A new group belongs after the groups whose types it builds on.
void DescribeWidgets(reflect::Registry& types) {
  DescribeAssets(types);
  DescribeRoot(types);
  DescribeRect(types);
  DescribePanel(types);
  DescribeWidget(types);
  DescribePictures(types);
  DescribeLabel(types);
}

}  // namespace kelt
