// The part of Panel that turns widgets into draw calls.

#include <algorithm>
#include <utility>

#include "platform/gui/text/glyph_cache.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_batch.h"
#include "platform/gui/widgets/ui_root.h"
#include "platform/gui/widgets/ui_space.h"
#include "platform/gui/widgets/widget.h"

namespace kelt {
namespace {

std::vector<Ref<Panel>> running;
// That of the glyphs which the panels' geometry points at.
int glyphGeneration = 0;

}  // namespace

void Panel::OnEnable() {
  UiRect::OnEnable();
  running.emplace_back(this);
  Widget::NotifyParentChanged(owner());
}

// Remove() only nulls entries, so the loop over widgets_ stays valid. It also clears each widget's
// drawCall_ before the draw calls are destroyed, so none is left dangling.
void Panel::OnDisable() {
  UiRect::OnDisable();
  std::erase(running, this);
  for (Widget* widget : widgets_) {
    if (!widget) continue;
    Remove(*widget);
    widget->SeekPanel();
  }
  widgets_.clear();
  queue_.clear();
  drawCalls_.clear();
}

void Panel::OnDestroy() { Widget::NotifyParentChanged(owner()); }

void Panel::Add(Widget& widget) {
  widget.panel_ = this;
  widget.slotInPanel_ = widgets_.size();
  widgets_.push_back(&widget);
  needsBatching_ = true;
}

void Panel::Remove(Widget& widget) {
  widgets_[widget.slotInPanel_] = nullptr;
  widget.panel_ = nullptr;
  widget.drawCall_ = nullptr;
  widget.queued_ = false;
  // The draw call still lists the widget until Batch() replaces that list, so batching has to come
  // before the next Build().
  needsBatching_ = true;
}

void Panel::MarkAllChanged() {
  for (Widget* widget : widgets_) {
    if (widget) widget->MarkChanged();
  }
}

// Geometry is finished for every panel before any is numbered, because batching decides how many
// queues a panel takes and a full glyph texture can send the work back to earlier panels.
void Panel::UpdateAll() {
  UpdateDueAnchors();
  Widget::JoinPanels();
  // The id settles equal depths, so their order does not change from pass to pass.
  std::ranges::sort(running, {}, [](const Ref<Panel>& panel) { return std::pair(panel->depth, panel.id()); });
  // A copy, since followers may enable or disable panels during the loops. A panel enabled by one
  // waits for the next pass.
  const std::vector<Ref<Panel>> panels = running;
  UpdateAllGeometry(panels);

  int nextQueue = kFirstRenderQueue;
  for (const Ref<Panel>& panel : panels) {
    // A follower of an earlier panel may have disabled it.
    if (!panel || !panel->isActiveAndEnabled()) continue;
    // Three calls from 3000 take 3000 to 3002, so the next automatic panel starts at 3008. A panel
    // without calls still adds the gap.
    nextQueue = panel->NumberDrawCalls(nextQueue) + kRenderQueueGap;
    panel->Submit();
    panel->UpdateUIEffectDepth();
  }
}

void Panel::UpdateAllGeometry(const std::vector<Ref<Panel>>& panels) {
  // A label that finds the glyph texture full has it emptied, under the labels that were done already.
  const GlyphCache& glyphs = GlyphCache::instance();
  // Ends only after a round in which the generation stayed the same. If it goes from 3 to 4 while
  // the second panel is built, another round marks the widgets of all the panels.
  do {
    const bool glyphsMoved = std::exchange(glyphGeneration, glyphs.generation()) != glyphs.generation();
    for (const Ref<Panel>& panel : panels) {
      if (glyphsMoved) panel->MarkAllChanged();
      panel->UpdateGeometry();
    }
  } while (glyphGeneration != glyphs.generation());
}

void Panel::UpdateGeometry() {
  const Ref<UiRoot> root = GetComponentInParent<UiRoot>(true);
  const float density = root ? root->pixelsPerUnit() : 1;
  if (std::exchange(pixelsPerUnit_, density) != density) MarkAllChanged();

  // An index survives growth of queue_, and entries appended during the loop are handled in this
  // pass.
  for (size_t i = 0; i < queue_.size(); ++i) {
    Widget* const widget = queue_[i].get();
    // The widget may have been destroyed or have moved to another panel since it was queued.
    if (!widget || widget->panel_ != this) continue;
    widget->queued_ = false;
    if (!widget->Refresh()) continue;
    DrawCall* const call = widget->drawCall_;
    const bool visible = !widget->vertices_.empty();
    if (call) call->changed_ = true;
    // Runs are formed anew only when a widget appears, vanishes or no longer suits its call. Other
    // changes just rebuild the call that it has.
    needsBatching_ |= call ? !visible || !call->Suits(*widget) : visible;
  }
  queue_.clear();

  if (std::exchange(needsBatching_, false)) Batch();
  for (const auto& call : drawCalls_) {
    if (!call->changed_) continue;
    call->Build();
    ++buildCount_;
  }
}

void Panel::Batch() {
  std::erase(widgets_, nullptr);
  std::ranges::sort(widgets_, {},
                    [](const Widget* widget) { return std::pair(widget->depth_, widget->GetInstanceID()); });

  // A run takes over an old call that suits it, if possible the one that it had, which then need not be built again.
  std::vector<std::unique_ptr<DrawCall>> spare = std::exchange(drawCalls_, {});
  // A call that is taken leaves null in `spare`, hence the null check in `suits`. Unclaimed calls
  // live until Batch() returns, so a new call cannot get the address that some widget's old
  // drawCall_ still holds.
  const auto callFor = [&](const Widget& widget) {
    const auto suits = [&](const auto& call) { return call && call->Suits(widget); };
    auto found =
        std::ranges::find_if(spare, [&](const auto& call) { return call.get() == widget.drawCall_ && suits(call); });
    if (found == spare.end()) found = std::ranges::find_if(spare, suits);
    return found != spare.end() ? std::move(*found)
                                : std::make_unique<DrawCall>(widget.mainTexture(), widget.material());
  };

  std::vector<std::vector<Widget*>> runs;
  for (size_t slot = 0; slot < widgets_.size(); ++slot) {
    Widget& widget = *widgets_[slot];
    widget.slotInPanel_ = slot;
    // A widget without vertices is skipped before the comparison, so it does not split the run
    // around it.
    if (widget.vertices_.empty()) {
      widget.drawCall_ = nullptr;
      continue;
    }
    // Only the last call is compared, to keep the depth order: textures A, A, B, A make three
    // runs, not two.
    if (drawCalls_.empty() || !drawCalls_.back()->Suits(widget)) {
      drawCalls_.push_back(callFor(widget));
      runs.emplace_back();
    }
    DrawCall& call = *drawCalls_.back();
    call.changed_ |= std::exchange(widget.drawCall_, &call) != &call;
    runs.back().push_back(&widget);
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    // Finds what the widgets' own pointers do not show: when {a, b, c} becomes {a, c}, both
    // remaining widgets still have the same call, yet its mesh must shrink.
    drawCalls_[i]->changed_ |= runs[i] != drawCalls_[i]->widgets_;
    drawCalls_[i]->widgets_ = std::move(runs[i]);
  }
}

int Panel::NumberDrawCalls(int nextQueue) {
  if (queueMode == QueueMode::Automatic) startingRenderQueue = nextQueue;
  const int step = queueMode == QueueMode::Explicit ? 0 : 1;
  int queue = startingRenderQueue;
  for (const auto& call : drawCalls_) {
    call->renderQueue_ = queue;
    queue += step;
  }
  // A panel that starts at a low queue does not pull later ones back: with nextQueue 3008 and
  // calls at 2000 to 2002, 3008 is returned.
  return drawCalls_.empty() ? nextQueue : std::max(nextQueue, drawCalls_.back()->renderQueue_ + 1);
}

void Panel::Submit() {
  if (drawCalls_.empty()) return;
  InheritLayer(owner());
  PanelLook look = {.localToWorld = transform().localToWorldMatrix(), .layer = owner().layer(), .alpha = finalAlpha()};
  // Walks from this panel to the outermost, giving each clip region with the matrix that relates
  // this panel's space to that panel's.
  for (Ref<Panel> panel = this; panel; panel = panel->parentPanel()) {
    if (panel->clipping == Clipping::None) continue;
    const Vector2 softness = panel->clipping == Clipping::Soft ? panel->clipSoftness : Vector2::Zero();
    look.AddClip(RelativeMatrix(transform(), &panel->transform()), panel->localRect(), softness);
  }
  // Calls that share a queue are kept in order by their sorting order.
  int order = 0;
  for (const auto& call : drawCalls_) {
    call->batch_->Show(look, call->renderQueue_, queueMode == QueueMode::Explicit ? order++ : 0);
  }
}

}  // namespace kelt
