-- The client calls this when the update is through, and again in a new machine after each restart.
function PreMain()
  Task.Start(nil, function()
    if Application.arguments[2] == "--autopilot" then require("Autopilot").Start(Application.arguments[3]) end
    require("Game").Run()
  end)
end
