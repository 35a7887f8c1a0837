-- Runs before PreMain.lua: the place for globals that every script may use.

cjson = require("cjson")

-- The client calls this after every scene load.
function OnLevelWasLoaded() end

-- Inside a task: hands `start` a callback, waits until that is called, and returns its arguments.
function Await(start)
  local results
  start(function(...) results = table.pack(...) end)
  Task.Wait(function() return results ~= nil end)
  return table.unpack(results, 1, results.n)
end
