/*
 * Shows a long list through a small set of recycled items. `SetData` starts the `Init` task, which
 * makes missing items over several frames, places and fills them, and resets the view. After that
 * `LateUpdate` turns the object's position into a first entry, and `ResetPostion` gives the slots
 * that left the window to the entries that came in and has the callback fill them. `_itemList` and
 * `dataIndexMap` must keep the same length, as both are indexed by slot.
 */
#include "ui/widgets/ui_scroll_view_ex.h"

#include <algorithm>
#include <cmath>

#include "assets/resourcer.h"
#include "platform/base/log.h"
#include "platform/gui/scrolling/panel_spring.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/panel.h"
#include "platform/gui/widgets/ui_space.h"
#include "ui/ui_util.h"

namespace kelt {

namespace {

constexpr const char* kRootName = "ROOT";
constexpr int kItemsPerFrame = 10;
// New items are activated here, away from the list, until `Init` places the whole window.
constexpr Vector3 kParkingPlace = {10000, 10000, 10000};

}  // namespace

void UIScrollViewEx::OnCreate() {
  _scrollView = owner().GetOrAddComponent<ScrollView>();
  _panel = _scrollView->panel();
  _tItemRoot = UIUtil::GetChildByName(this, kRootName);
  if (!_tItemRoot) {
    _tItemRoot = &SceneObject::Create(kRootName)->transform();
    _tItemRoot->SetParent(&transform(), false);
  }
  PlaceRoot();
}

void UIScrollViewEx::Start() {
  if (isAuto) SetData(_gItemMirv, maxNum, curNum, nullptr);
}

void UIScrollViewEx::OnDestroy() {
  // The callbacks and the task go first, so that neither can touch the items once they are handed
  // back.
  _dataChangedUpdateDel = nullptr;
  _itemCreatedDelForLua = nullptr;
  init_.Stop();
  for (const Ref<Transform>& item : std::exchange(_itemList, {})) {
    if (item) Resourcer::Recycle(&item->owner(), false);
  }
  AnnounceExtent();
}

// The layout.

bool UIScrollViewEx::vertical() const { return _scrollView->movement == ScrollView::Movement::Vertical; }

bool UIScrollViewEx::horizontal() const { return _scrollView->movement == ScrollView::Movement::Horizontal; }

void UIScrollViewEx::PlaceRoot() {
  const Vector2 view = _panel->viewSize();
  if (vertical()) _tItemRoot->SetLocalPosition({0, view.y / 2, 0});
  if (horizontal()) _tItemRoot->SetLocalPosition({-view.x / 2, 0, 0});
}

Vector3 UIScrollViewEx::PositionOf(int dataIndex) const {
  const float across = static_cast<float>(dataIndex % TruncateToInt(perLine())) - (perLine() - 1) / 2;
  const float line = static_cast<float>(std::floor(dataIndex / double{perLine()}));
  if (vertical()) return {pitch().x * across, -pitch().y * line - _itemSize.y / 2, 0};
  if (horizontal()) return {_itemSize.x / 2 + pitch().x * line, pitch().y * across, 0};
  return {_itemSize.x * across, _spaceSize.y + _itemSize.y * (line + 1), 0};
}

// Without this the view would take the window's ends for the list's, and the wheel could never get past them.
void UIScrollViewEx::AnnounceExtent() {
  if (!_scrollView) return;
  _scrollView->unbuiltContent.reset();
  if (!hasGrid() || !_tItemRoot || _itemList.empty() || _iMaxNums <= itemCount() || !(vertical() || horizontal()))
    return;
  const auto cell = [&](int dataIndex) {
    const Vector2 corner = (_tItemRoot->localPosition() + PositionOf(dataIndex)).xy() - _itemSize / 2;
    return Rect{corner.x, corner.y, _itemSize.x, _itemSize.y};
  };
  // The first and last cells span the whole scrolling length, so the cells between need no visit.
  _scrollView->unbuiltContent = Union(cell(0), cell(_iMaxNums - 1));
}

// Scrolls to the start of the window, which is all that the view knows of at that moment.
void UIScrollViewEx::ResetView() {
  _scrollView->unbuiltContent.reset();
  _scrollView->ResetPosition();
  AnnounceExtent();
}

void UIScrollViewEx::ChangeSize(Vector4 clipSize, Vector2 offset) {
  _panel->SetBaseClipRegion(clipSize);
  _panel->SetClipOffset(offset);
  // The root sits at the edge of the view, and the announced extent is measured from the root, so
  // both follow a new size in this order.
  PlaceRoot();
  AnnounceExtent();
}

// Making the items.

void UIScrollViewEx::SetData(Ref<SceneObject> itemMirv, int maxNums, int currentNums, ScrollViewDataChangeUpdate del,
                             ScrollViewItemCreateDelForLua delForLua) {
  _itemCreatedDelForLua = std::move(delForLua);
  SetData(std::move(itemMirv), maxNums, currentNums, std::move(del));
}

void UIScrollViewEx::SetData(Ref<SceneObject> itemMirv, int maxNums, int currentNums, ScrollViewDataChangeUpdate del) {
  if (!_scrollView) return Log::Error("The list {} has never been active", name());
  if (!hasGrid()) return Log::Error("The list {} needs a _gridSize of at least 1", name());
  if (!_scrollViewItem && !itemMirv) return Log::Error("The list {} needs a template for its items", name());
  _gItemMirv = _scrollViewItem ? _scrollViewItem : std::move(itemMirv);
  // The template lies within the UI and would show there; `CreateItem` activates each clone
  // itself.
  if (_scrollViewItem) _scrollViewItem->SetActive(false);
  _iMaxNums = std::max(maxNums, 0);
  _iCurrentNums = std::max(currentNums, 0);
  _dataChangedUpdateDel = std::move(del);
  _iCurrentItemIdx = 0;
  // Two running tasks would both add items. Items made earlier stay and count towards the window,
  // so a new template shows only in those still to be made.
  StopTask("Init");
  init_ = StartTask(Init(), "Init");
}

Task UIScrollViewEx::Init() {
  co_await CreateItems();
  if (const auto created = _itemCreatedDelForLua) created(_itemList);
  ResetPostion(0);
  // `ResetPostion(0)` only fills arrivals, and a window that already starts at 0 has none, so this
  // call fills the items.
  UpdateItem();
  co_await NextFrame{};
  _scrollView->contentPivot = horizontal() ? Pivot::Left : Pivot::Top;
  ResetView();
  // Taken after the view is reset, as the resting place to which `SpringBack` returns.
  _panelOrgLocalPos = transform().localPosition();
}

Task UIScrollViewEx::CreateItems() {
  if (_iMaxNums == 0) co_return;
  // Compared before `_iCurrentNums` is cut to the number of entries: 5 entries with a requested
  // window of 8 pass (5 < 7), with one of 6 they do not.
  if (_iMaxNums < _iCurrentNums - 1) _scrollView->onDragFinished = Bind(this, &UIScrollViewEx::SpringBack);
  const int needed = std::min(_iCurrentNums, _iMaxNums);
  _iCurrentNums = std::max(needed, itemCount());
  // The count and the template are read anew each time, since either may change while the task
  // waits for a frame.
  while (itemCount() < needed && _gItemMirv) {
    const int slot = itemCount();
    CreateItem();
    // Slot 0 meets this too, so 25 items arrive in groups of 1, 10, 10 and 4.
    if (slot % kItemsPerFrame == 0) co_await NextFrame{};
  }
}

void UIScrollViewEx::CreateItem() {
  const Ref<SceneObject> item = Resourcer::Clone(_gItemMirv, _tItemRoot, kParkingPlace, Quaternion::Identity(),
                                                 _gItemMirv->transform().localScale());
  // Pushed before the item, while `itemCount()` is still the new slot's own number.
  dataIndexMap.push_back(itemCount());
  _itemList.push_back(&item->transform());
  item->SetActive(true);
}

void UIScrollViewEx::ClearItems() {
  for (const Ref<Transform>& item : std::exchange(_itemList, {})) {
    if (item) Destroy(&item->owner());
  }
  dataIndexMap.clear();
  AnnounceExtent();
}

// The window. A callback may do anything to the list, so all is in place before the first is called.

int UIScrollViewEx::WindowStart(int64_t wanted) const {
  // With 100 entries and 12 items the start lies between 0 and 88; with fewer entries than items
  // it is 0.
  return static_cast<int>(std::clamp<int64_t>(wanted, 0, std::max(_iMaxNums - itemCount(), 0)));
}

void UIScrollViewEx::Place(int dataIndex) {
  // Consecutive entries fall into different slots. When a window of 12 moves from 0 to 3, entries
  // 12, 13 and 14 take slots 0, 1 and 2, and the other nine items stay put.
  const int slot = dataIndex % itemCount();
  dataIndexMap[slot] = dataIndex;
  if (_itemList[slot]) _itemList[slot]->SetLocalPosition(PositionOf(dataIndex));
}

void UIScrollViewEx::Fill(int slot) {
  // A callback that ran before this one may have cleared the list, so the slot is checked again.
  // Slots beyond the number of entries are hidden and get no data.
  if (slot >= std::min(itemCount(), _iMaxNums) || !_itemList[slot]) return;
  // The copy stays alive even if the callback replaces `_dataChangedUpdateDel` through `SetData`.
  if (const auto fill = _dataChangedUpdateDel) fill(&_itemList[slot]->owner(), dataIndexMap[slot], slot);
}

void UIScrollViewEx::ShowUsedSlots() {
  for (int slot = 0; slot < itemCount(); ++slot) {
    if (_itemList[slot]) _itemList[slot]->owner().SetActive(slot < _iMaxNums);
  }
}

void UIScrollViewEx::ResetPostion(int idx, bool isInit) {
  ShowUsedSlots();
  if (!hasGrid()) return;
  const int first = WindowStart(idx);
  const int previous = std::exchange(_iCurrentItemIdx, first);
  const int shown = std::min(itemCount(), _iMaxNums);
  if (isInit) {
    for (int i = 0; i < shown; ++i) Place(first + i);
  }

  // However far the window has jumped, no item is filled twice.
  std::vector<int> arrivals;
  for (int left = std::min(std::abs(first - previous), shown); left > 0; --left) {
    // With 12 items, moving from 0 to 3 visits entries 12, 13, 14, and moving back visits 2, 1, 0.
    // A jump of 50 is cut to 12, the whole window.
    const int dataIndex = first > previous ? first + shown - left : first + left - 1;
    const int slot = dataIndex % itemCount();
    Place(dataIndex);
    if (_itemList[slot]) _itemList[slot]->SetName(fmt::format("Item{}-{}", slot, dataIndex));
    arrivals.push_back(slot);
  }
  for (const int slot : arrivals) Fill(slot);
}

void UIScrollViewEx::UpdateItem() {
  ShowUsedSlots();
  for (int slot = 0; slot < itemCount(); ++slot) Fill(slot);
}

void UIScrollViewEx::UpdateItem(int maxNums) {
  if (maxNums < _iMaxNums) return ResetNumAndPosition(maxNums, 0);
  _iMaxNums = maxNums;
  // Slots that were out of use may still lie at the entries they showed last.
  ResetPostion(_iCurrentItemIdx);
  AnnounceExtent();
  // Makes the next `LateUpdate` work out the window again at an unchanged position. With 12 items,
  // 20 entries hold the start at 8 or less, while 30 allow up to 18.
  tracked_ = false;
  UpdateItem();
}

void UIScrollViewEx::ResetNumAndPosition(int maxNums, int idx) {
  _iMaxNums = std::max(maxNums, 0);
  // Set beforehand so that `ResetPostion` finds no arrivals and only places the items;
  // `UpdateItem` then fills each of them once.
  _iCurrentItemIdx = WindowStart(idx);
  ResetPostion(_iCurrentItemIdx);
  UpdateItem();
  ResetView();
}

// Scrolling.

void UIScrollViewEx::LateUpdate() {
  const Vector3 position = transform().localPosition();
  if ((tracked_ && position == _panelPos) || init_.running() || !hasGrid()) return;
  _panelPos = position;
  tracked_ = true;
  const float lines = vertical() ? position.y / pitch().y : (horizontal() ? -position.x / pitch().x : 0);
  // A vertical view at y 200 with a pitch of 90 has passed 2 whole lines, so with 3 to a line the
  // window starts at entry 6. A pull beyond the start gives a negative value, which becomes 0.
  const int first = WindowStart(int64_t{TruncateToInt(lines)} * TruncateToInt(perLine()));
  if (first != _iCurrentItemIdx) ResetPostion(first, false);
}

void UIScrollViewEx::GotoIndex(int idx) {
  if (idx < 0 || _iMaxNums == 0 || !hasGrid()) return;
  // `idx` counts lines: 5 with 3 to a line means entry 15. The product is 64 bits wide, so a huge
  // `idx` ends at the last entry instead of overflowing.
  const int64_t entry = std::min<int64_t>(int64_t{idx} * TruncateToInt(perLine()), _iMaxNums - 1);
  const Vector3 place = PositionOf(static_cast<int>(entry));
  Vector3 target;
  if (vertical()) target = {_panelPos.x, -_itemSize.y / 2 - place.y, _panelPos.z};
  if (horizontal()) target = {_itemSize.x / 2 - place.x, _panelPos.y, _panelPos.z};
  PanelSpring::Begin(&owner(), target, _fAutoVelocity);
}

void UIScrollViewEx::SpringBack() {
  const Vector3 pulled = transform().localPosition() - _panelOrgLocalPos;
  // Reacts only to a pull past the start: below the resting place in a vertical list, right of it
  // in a horizontal one.
  if ((vertical() && pulled.y < 0) || (horizontal() && pulled.x > 0)) {
    PanelSpring::Begin(&owner(), _panelOrgLocalPos, _fAutoVelocity);
  }
}

}  // namespace kelt
