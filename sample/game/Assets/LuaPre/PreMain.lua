-- The client calls this when the update is through. The loading panel stays until the game takes it away.
function PreMain(debug)
  print("PreMain " .. AssetsBehaviour.instance:GetVersion(), require("ConfigNews").text)
  Application.Quit(0)
end
