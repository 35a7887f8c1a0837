-- Opens and closes the screens of Res/GUI, and borrows the launcher's loading panel.

local Ui = {}

local open = {}

function Ui.Open(name)
  open[name] = UIUtil.GetUIQuorl("UI_" .. name)
  return open[name]
end

-- The screen's object, or nil while it is closed.
function Ui.Get(name) return open[name] end

function Ui.Close(name)
  if open[name] then UIUtil.RecycleUI(open[name]) end
  open[name] = nil
end

function Ui.CloseAll()
  GuideMaskEffect.StopGuideMaskEffect()
  for name in pairs(open) do Ui.Close(name) end
end

-- The object at `path` below `root`, or that object's component of the given class.
function Ui.Find(root, path, class)
  if class then return UIUtil.GetChildByName(root, class, path) end
  return UIUtil.GetChildByName(root, path).owner
end

function Ui.OnClick(root, path, action)
  Ui.Find(root, path, "Button").onClick:Add(function()
    SoundManager.instance:PlayAudio("Click")
    action()
  end)
end

-- A shown copy of a hidden row, as the `index`th of a column that starts where that row stands.
function Ui.AddRow(row, index, height)
  local copy = row:Instantiate(row.transform.parent)
  copy.name = row.name .. index
  copy.transform.localPosition = {y = (1 - index) * height}
  copy:SetActive(true)
  return copy
end

-- Inside a task.
function Ui.ShowLoading(text)
  local launcher = AssetsBehaviour.instance
  Await(function(done) launcher:CreateLoadPanel(done) end)
  launcher:SetLoadPanelText(text)
  Ui.SetProgress(0)
  Ui.CloseAll()
end

function Ui.SetProgress(fraction) AssetsBehaviour._loadPanel:SetSliderValue(fraction) end

-- A notice with one button. It takes the depth of the update's dialogs, which lies above the loading panel: a notice
-- at the depth of other dialogs would be hidden behind it.
function Ui.Alert(text, onOk) AssetsBehaviour.Alert("Notice", text, onOk, true) end

function Ui.HideLoading()
  AssetsBehaviour.instance:DestroyLoadPanel()
  AssetsBehaviour.instance:ClearBgPanel()
end

return Ui
