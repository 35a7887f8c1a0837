#pragma once

#include <functional>
#include <vector>

#include "platform/base/math/vector.h"
#include "platform/reflect/fwd.h"
#include "platform/world/component.h"

namespace kelt {

class Panel;
class ScrollView;

/// Turns the scroll view of its object into a grid of any length that is drawn with a few item objects. These form a
/// window of consecutive entries, in which entry d is shown by the item in slot d modulo their number; as the view
/// moves, the items that leave the window at one end come in at the other. Entries and slots count from 0.
///
/// The object must rest at the origin of its parent, for its position says which row is the first.
class UIScrollViewEx final : public Component {
 public:
  /// An item is to show another entry.
  using ScrollViewDataChangeUpdate = std::function<void(Ref<SceneObject> item, int dataIndex, int slot)>;
  using ScrollViewItemCreateDelForLua = std::function<void(std::vector<Ref<Transform>> items)>;

  /// The items across the scrolling direction: x of a horizontal list, y of any other.
  Vector2 _gridSize;
  Vector2 _itemSize;
  Vector2 _spaceSize;
  /// The strength of its springs.
  float _fAutoVelocity = 8;
  /// An item within the UI itself, which takes the place of any template given to `SetData`.
  Ref<SceneObject> _scrollViewItem;
  /// Whether it calls `SetData` with these counts when it starts.
  bool isAuto = false;
  int maxNum = 0;
  int curNum = 0;

  /// Shows `maxNums` entries from the first, with a window of `currentNums`. Missing items are made ten to a frame.
  void SetData(Ref<SceneObject> itemMirv, int maxNums, int currentNums, ScrollViewDataChangeUpdate del);
  /// `delForLua` is called when the items are there, before they are filled.
  void SetData(Ref<SceneObject> itemMirv, int maxNums, int currentNums, ScrollViewDataChangeUpdate del,
               ScrollViewItemCreateDelForLua delForLua);

  /// Has every item filled again.
  void UpdateItem();
  /// The same with another number of entries, for which no items are made. A list that shrinks returns to its start.
  void UpdateItem(int maxNums);
  /// The same, and scrolls to the window that starts at `idx`.
  void ResetNumAndPosition(int maxNums, int idx);
  /// Moves the window to start at `idx`, or as near as the entries allow, and has the items that come in filled. With
  /// `isInit` the others are also put in their places.
  void ResetPostion(int idx, bool isInit = true);
  /// Springs a row, or the column of a horizontal list, to the start of the view.
  void GotoIndex(int idx);
  /// Sets the panel's base clip region and clip offset.
  void ChangeSize(Vector4 clipSize, Vector2 offset);
  void ClearItems();
  /// Kept for scripts.
  void SetDisablePosition(const Ref<Transform>& /*trans*/) {}

 private:
  friend void DescribeRecyclingList(reflect::Registry& types);

  void OnCreate() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  Task Init();
  Task CreateItems();
  void CreateItem();
  void PlaceRoot();
  void SpringBack();
  void ResetView();
  void AnnounceExtent();
  void ShowUsedSlots();
  void Place(int dataIndex);
  void Fill(int slot);

  bool vertical() const;
  bool horizontal() const;
  /// The items in a row, or in the column of a horizontal list.
  float perLine() const { return horizontal() ? _gridSize.x : _gridSize.y; }
  bool hasGrid() const { return _scrollView && perLine() >= 1; }
  Vector2 pitch() const { return _itemSize + _spaceSize; }
  int itemCount() const { return static_cast<int>(_itemList.size()); }
  int WindowStart(int64_t wanted) const;
  /// Below the item root.
  Vector3 PositionOf(int dataIndex) const;

  ScrollViewDataChangeUpdate _dataChangedUpdateDel;
  ScrollViewItemCreateDelForLua _itemCreatedDelForLua;
  int _iMaxNums = 0;
  int _iCurrentNums = 0;
  Ref<SceneObject> _gItemMirv;
  /// The window's first entry.
  int _iCurrentItemIdx = 0;
  Vector3 _panelPos;
  Ref<ScrollView> _scrollView;
  Ref<Panel> _panel;
  Vector3 _panelOrgLocalPos;
  Ref<Transform> _tItemRoot;
  /// Both by slot.
  std::vector<Ref<Transform>> _itemList;
  std::vector<int> dataIndexMap;
  TaskHandle init_;
  /// Whether the window is that of `_panelPos`. More entries may move it although the panel rests.
  bool tracked_ = true;
};

}  // namespace kelt
