-- The last few lines said in the scene. A SymbolLabel draws the code #01# as the sprite "01" of its atlas.

local Net = require("Net")
local Ui = require("Ui")

local Chat = {}

local LINES = 3
local EMOTICONS = {[":%)"] = "#01#", [":D"] = "#02#", ["<3"] = "#03#"}

-- Other players do not get to write colour markup.
local function Plain(text) return (tostring(text):gsub("[%[%]]", "")) end

local function WithEmoticons(text)
  for pattern, code in pairs(EMOTICONS) do text = text:gsub(pattern, code) end
  return text
end

function Chat.Attach(box, player)
  local rows, history = {}, {}
  for index = 1, LINES do rows[index] = Ui.AddRow(Ui.Find(box, "Lines/Line"), index, 32) end

  local function Show(speaker, text)
    table.insert(history, ("[f5d68f]%s:[-] %s"):format(Plain(speaker), WithEmoticons(Plain(text))))
    if #history > LINES then table.remove(history, 1) end
    for index, line in ipairs(history) do
      rows[index]:GetComponent("Label").text = line
      rows[index]:GetComponent("SymbolLabel"):UpdateLabel()
    end
  end

  local input = Ui.Find(box, "Input", "TextInput")
  input.onSubmit:Add(function()
    if input.value ~= "" then Net.SendToScene(Net.Chat, {name = player.name, text = input.value}) end
    input.value = ""
  end)

  Net.On(Net.Chat, function(message) Show(message.name, message.text) end)
  Show("Guide", "Click the ground to walk.")
  Show("Guide", "The star calls your spell :D")
end

return Chat
