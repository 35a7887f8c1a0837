/*
 * Puts UI objects under parents, loads them by name, resets their grids and gives them back when
 * they are done with. Loading ends in one helper that passes Resourcer a neutral position,
 * rotation and scale. A loaded UI gets a script panel, and on recycling that panel is told first
 * and then decides whether the object may be pooled. Apart from that, the names of opened UIs
 * gather in AssetMgr and can be written to disk in the editor.
 */
#include <ranges>

#include "app/logger.h"
#include "app/lua/lua_panel.h"
#include "app/util/file_tool.h"
#include "app/util/util.h"
#include "assets/asset_mgr.h"
#include "assets/resourcer.h"
#include "platform/base/application.h"
#include "platform/base/json.h"
#include "platform/gui/layouts/grid_layout.h"
#include "platform/gui/scrolling/scroll_view.h"
#include "platform/gui/widgets/widget.h"
#include "ui/scene.h"
#include "ui/ui_util.h"

namespace kelt {
namespace {

constexpr const char* kFolder = "gui";

// The local values are written after the parent is set, because they are relative to it.
void Attach(Transform& child, Transform& parent, Vector3 position) {
  child.SetParent(&parent, false);
  child.SetLocalPosition(position);
  child.SetLocalRotation({});
  child.SetLocalScale(Vector3::One());
}

Ref<SceneObject> GetUnder(const std::string& path, const std::string& name, const Ref<Transform>& parent) {
  return Resourcer::Get(path, name, parent, Vector3::Zero(), Quaternion::Identity(), Vector3::One());
}

// Turns the map from path to level around: "a" and "b" on level 1 and "c" on level 2 become {"1":
// ["a", "b"], "2": ["c"]}. Levels become strings because JSON keys must be strings.
Json PathsByLevel() {
  OrderedMap<int, Json> paths;
  for (const auto& [path, level] : AssetMgr::instance().useLevelAssets) paths[level].Append(path);
  Json record = Json::Object();
  for (const auto& [level, list] : paths) record.Set(std::to_string(level), list);
  return record;
}

}  // namespace

void UIUtil::AddChild(Target parent, Target child) {
  Attach(child->transform(), parent->transform(), Vector3::Zero());
  // Called after the move, when the child already has its new parent.
  Widget::NotifyParentChanged(*child);
}

void UIUtil::AddChild(Target parent, Target child, int x, int y, int z) {
  Attach(child->transform(), parent->transform(),
         {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
}

void UIUtil::RemoveAllChildren(const Ref<Object>& transform) {
  if (!transform) return;
  // A list of its own, so the loop does not depend on what destroying does to the parent's
  // children.
  const std::vector<Ref<Transform>> children = Target(transform)->transform().children();
  for (const Ref<Transform>& child : children | std::views::reverse) Destroy(&child->owner());
}

void UIUtil::RestGrid(const Ref<Object>& gridGo) {
  // Null has to be caught before the next line, since making a Target from it would fail.
  if (!gridGo) return;
  const Target object = gridGo;
  const Ref<Transform> parent = object->transform().parent();
  // Only the direct parent is asked for a scroll view.
  if (const Ref<ScrollView> view = parent ? parent->GetComponent<ScrollView>() : nullptr) view->ResetPosition();
  if (const Ref<GridLayout> grid = object->GetComponent<GridLayout>()) {
    grid->Reposition();
    // Once more in the next update: children that go at the end of this frame still took a cell.
    grid->MarkForReposition();
  }
}

// A null parent means the 2D UI layer in this form; the form with name and parent passes null on
// as it is.
Ref<SceneObject> UIUtil::GetUIQuorl(const std::string& path, const std::string& name, const Ref<Transform>& parent) {
  return GetUnder(path, name, parent ? parent : Scene::instance()->uiLayer2D());
}

Ref<SceneObject> UIUtil::GetUIQuorl(const std::string& name, const Ref<Transform>& parent) {
  return GetUnder(kFolder, name, parent);
}

Ref<SceneObject> UIUtil::GetUIQuorl(const std::string& name) { return GetUIQuorl(kFolder, name, nullptr); }

Ref<LuaPanel> UIUtil::GetUI(const std::string& name) {
  const Ref<SceneObject> object = GetUIQuorl(name);
  return object ? object->GetOrAddComponent<LuaPanel>() : nullptr;
}

void UIUtil::RecycleUI(Target go) {
  const Ref<SceneObject> object = &*go;
  const Ref<LuaPanel> panel = object->GetComponent<LuaPanel>();
  // Told before the object is handed over; canPool is read afterwards, so the panel can still
  // change it here. An object without a panel is not pooled.
  if (panel) panel->OnRecycle();
  Resourcer::Recycle(object, panel && panel->canPool);
}

void UIUtil::OnOpenUI(const std::string& name) {
  Logger::Log("UIUtil.OnOpenUI() name:{}", name);
  AssetMgr::instance().useAssets.push_back(name);
}

void UIUtil::SaveRecordResource() {
  if (!Application::isEditor()) return;
  std::string names;
  // Each name follows a line break, so the text starts with an empty line, and a UI opened twice
  // is listed twice.
  for (const std::string& name : AssetMgr::instance().useAssets) names += "\n" + name;
  FileTool::WriteAllText("d:\\splitResource.txt", names);
  FileTool::WriteAllText(Application::dataPath() + "/splitLevResource.txt", PathsByLevel().Dump());
}

}  // namespace kelt
