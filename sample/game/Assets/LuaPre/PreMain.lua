-- The client calls this when the update is through, and again in a new machine after each restart.
function PreMain()
  Task.Start(nil, function()
    local arguments = Application.arguments
    if arguments[2] == "--autopilot" then require("Autopilot").Start(arguments[3], arguments[4] == "--ask") end
    require("Game").Run()
  end)
end
