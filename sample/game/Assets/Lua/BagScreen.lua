-- The bag: a thousand things shown by fourteen cells, beside the hero's model.

local Hero = require("Hero")
local Items = require("ConfigItems")
local Ui = require("Ui")

local BagScreen = {}

local ENTRIES, CELLS = 1000, 14
local STAGE = Vector3.New(0, -100, 0)

-- The list counts from 0.
local function FillCell(cell, index)
  local item = Items[index % #Items + 1]
  Ui.Find(cell, "Icon", "Sprite").spriteName = item.icon
  Ui.Find(cell, "Name", "Label").text = item.name
  Ui.Find(cell, "Number", "Label").text = "Slot " .. index + 1
end

local function FillList(screen)
  local list = Ui.Find(screen, "Items/List", "UIScrollViewEx")
  LuaCallCSharpUtil.Invoke(list, "SetData", {"object", "int", "int", "object"},
                           {Ui.Find(screen, "Cell"), ENTRIES, CELLS, FillCell})
end

-- The model stands far below the map, on a layer that only the window's own camera draws.
local function ShowModel(screen)
  local model = Hero.Assemble("UIModel")
  Avtar.ChangeShader(model, "ui")
  model.transform.position = STAGE
  model.transform.eulerAngles = {y = 200}
  local camera = Ui.Find(screen, "Model/Camera").transform
  camera.position = STAGE + Vector3.New(0, 1.5, -5.2)
  camera:LookAt(STAGE + Vector3.New(0, 1.08, 0))
  UiListener.Get(Ui.Find(screen, "Model")).onDrag:Add(function(_, delta) model.transform:Rotate({y = -delta.x}) end)
  return model
end

function BagScreen.Open()
  local screen = Ui.Open("Bag")
  FillList(screen)
  local model = ShowModel(screen)
  Ui.OnClick(screen, "Close", function()
    Resourcer.Recycle(model, false)
    Ui.Close("Bag")
  end)
end

return BagScreen
