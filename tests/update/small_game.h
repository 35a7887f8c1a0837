#pragma once

#include <string>

#include "platform/base/crypto.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/process.h"
#include "support/http_server.h"
#include "support/project.h"

namespace kelt::test {

inline const std::string kSampleGame = KELT_SOURCES "/sample/game";

/// What a server answers to the mode check, for a record whose keys and values are padded already.
inline std::string ModeAnswer(std::string_view record = R"({"12345status": "123450"})") {
  return Json::Object({{"isbos", crypto::ToBase64(AsBytes(record))}}).Dump();
}

/// A game with the sample's launcher, a script and a few notes. Each launcher text reads as its own name.
class SmallGame : public TestProject {
 public:
  /// It is built into `folder`: "app" is what the player has, and "published/server" what the server has.
  explicit SmallGame(const TempDir& folder) : folder_(folder) {
    for (const std::string part :
         {"Launcher", "Res/MAIN", "Res/Font", "Res/GUI/ProSampleGetTip", "Res/Texture/LoadBg"}) {
      const std::string from = fmt::format("{}/Assets/{}/", kSampleGame, part);
      for (const std::string& name : files::ListFiles(from))
        Write(fmt::format("Assets/{}/{}", part, name), files::ReadBytes(from + name));
    }
    Write("Assets/Res/Shader/Shader.bundle/White.shader",
          "@shader White\n@fragment\nvoid main() { fragColor = vec4(1); }");
    Write("Assets/Scenes/Start.scene", kStartScene).Write("Assets/Scenes/Loading.scene", R"({"objects": []})");
    Write("Assets/LuaPre/Common/Global.lua", "function OnLevelWasLoaded() end function DisposeGame() end");
    Write("Assets/LuaPre/PreMain.lua", "function PreMain() started = (started or 0) + 1 end");
    for (const char* note : {"Notes/A", "Notes/B", "Far/A", "Far/B", "Far/C"}) WriteNote(note, "first");
    for (const std::string name :
         {"NeedUpdate", "Notice", "SuggestDownload", "Reconnet", "CheckUpdate", "CheckDownload", "LoadAssetToMembery",
          "UpdateFinish", "Error", "NotEnough", "ExitGame", "ExitGameHint", "CurVersionTip", "NewVersionTip", "GameTip",
          "Confirm", "Cancel"}) {
      texts_.Append(fmt::format("{0}|||'{0}'", name));
    }
  }

  void WriteNote(const std::string& path, std::string_view text) { Write("Assets/Res/" + path + ".txt", text); }

  /// Gives the version to the player and to the server.
  void Release(const std::string& version = "1.0.0") {
    Publish(version);
    files::RemoveAll(folder_ / "app");
    files::Rename(folder_ / "published/app", folder_ / "app");
  }

  /// Gives it to the server alone.
  void Publish(const std::string& version) {
    Json project = Json::Parse(R"({"firstScene": "Start", "preload": ["notes/a"]})");
    project.Set("offPackage", offPackage);
    settings.Set("GameConfig.LanguageStrList", texts_);
    project.Set("settings", settings);
    Write("project.json", project.Dump());
    const process::Result result =
        process::Run({KELT_PROGRAMS "/kelt-tool", {"build", path(), folder_ / "published", "--version", version}});
    if (result.status != 0) throw Error(result.errors);
  }

  std::string tree() const { return folder_ / "published/server"; }

  void ServeOn(HttpServer& server) const {
    server.ServeFolder(tree());
    server.Serve("/server/curTimeT", ModeAnswer());
    server.Serve("/server/getCertificate", R"({"info": "Licence 7"})");
    server.Serve("/log/log", "{}");
  }

  /// For the next build.
  Json offPackage = Json::Parse(R"(["far/*"])");
  Json settings = Json::Object(
      {{"GameConfig.useChangeSize", false}, {"GameConfig.useChangeName", false}, {"GameConfig.useXXtea", false}});

 private:
  static constexpr std::string_view kStartScene = R"({"objects": [
    {"name": "Main", "components": [{"type": "GameConfig"}, {"type": "Engine"}, {"type": "LogHelp"}, {"type": "Scene"}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "cullingMask": 1}]},
    {"name": "UIRootMirv", "layer": "UI", "components": [{"type": "UiRoot"}], "children": [
      {"name": "Camera", "tag": "UICamera2D", "layer": "UI", "components": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 1, "nearClipPlane": -10, "farClipPlane": 10,
         "clearFlags": "Depth", "depth": 10, "cullingMask": 32},
        {"type": "EventCamera"}]}]}]})";

  const TempDir& folder_;
  Json texts_ = Json::List();
};

/// The keys of the bundles that were asked of the server, in order.
inline std::vector<std::string> BundlesAskedOf(const HttpServer& server) {
  constexpr std::string_view kFolder = "/and/assets/";
  std::vector<std::string> keys;
  for (const ServedRequest& request : server.requests()) {
    if (request.path.starts_with(kFolder)) keys.push_back(paths::WithoutExtension(request.path.substr(kFolder.size())));
  }
  return keys;
}

/// The states that a log shows the update entering, joined by blanks.
inline std::string StatesIn(const std::string& log) {
  constexpr std::string_view kMark = "new_state: ";
  std::string states;
  for (size_t at = log.find(kMark); at != log.npos; at = log.find(kMark, at)) {
    at += kMark.size();
    states += (states.empty() ? "" : " ") + log.substr(at, log.find('\n', at) - at);
  }
  return states;
}

inline const std::string kWholeChain =
    "checkServerDeliver loadPreCfg loadVersionData loadDBFile preDownload loadPreFiles done bgDownload";

}  // namespace kelt::test
