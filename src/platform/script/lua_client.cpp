/*
 * Hosts the main Lua machine through its whole life. OnCreate installs a loader if none is there,
 * then makes the machine, opens libraries, binds classes and loads the files; OnLoadFinished adds
 * the per-frame looper and starts the main script. Destroy undoes this in an order that lets
 * scripts hear of the end before the machine closes.
 */
#include "platform/script/lua_client.h"

#include "platform/base/error.h"
#include "platform/base/time.h"
#include "platform/script/chunk_loader.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"

namespace kelt {
namespace {

// The client created last, until it is destroyed.
Ref<LuaClient> host;

}  // namespace

void LuaLooper::Update() {
  if (machine_) machine_->CallIfPresent("Update", Time::deltaTime(), Time::unscaledDeltaTime());
}

void LuaLooper::LateUpdate() {
  if (machine_) machine_->CallIfPresent("LateUpdate");
}

Ref<LuaClient> LuaClient::instance() { return host; }

LuaMachine* LuaClient::GetMainState() { return host ? host->machine_.get() : nullptr; }

LuaClient::~LuaClient() = default;

LuaMachine& LuaClient::machine() const {
  if (!machine_) Fail("the Lua machine has not been made");
  return *machine_;
}

void LuaClient::OnCreate() {
  host = this;
  InitLoader();
  machine_ = std::make_unique<LuaMachine>();
  hosting_ = true;
  OpenLibs();
  Bind();
  LoadLuaFiles();
  // Destroy may have run during the steps above. A listener added after it would not be removed,
  // since a second Destroy returns at once.
  if (hosting_) Scenes::sceneLoaded().Add(this, [this](const std::string&, int index) { levelLoaded.Call(index); });
}

LuaChunkLoader* LuaClient::InitLoader() {
  if (!LuaChunkLoader::installed()) LuaChunkLoader::Install(std::make_unique<LuaChunkLoader>());
  return LuaChunkLoader::installed();
}

void LuaClient::OpenLibs() {
  for (const LuaLibrary library : {LuaLibrary::Pb, LuaLibrary::Struct, LuaLibrary::Lpeg})
    machine().OpenLibrary(library);
  if (openLuaSocket) machine().OpenLibrary(LuaLibrary::Socket);
}

void LuaClient::Bind() { machine().Bind(); }

void LuaClient::OnLoadFinished() {
  looper_ = owner().AddComponent<LuaLooper>();
  looper_->Run(machine_.get());
  StartMain();
}

void LuaClient::StartMain() {
  machine().DoFile("Main.lua");
  // Looked up after the file has run, so that a function defined in it is found.
  levelLoaded = machine().GetFunction("OnLevelWasLoaded", false);
  CallMain();
}

void LuaClient::CallMain() { machine().Call("Main"); }

void LuaClient::StopLooper() {
  if (looper_) looper_->Stop();
  DestroyImmediate(std::exchange(looper_, nullptr));
}

void LuaClient::Destroy() {
  // Clearing the flag first makes repeated calls harmless, including one made from the quit
  // function below.
  if (!std::exchange(hosting_, false)) return;
  StopLooper();
  Scenes::sceneLoaded().Remove(this);
  Guarded([this] { machine_->CallIfPresent("OnApplicationQuit"); });
  // Lets go of the script function while its machine is still open.
  levelLoaded = nullptr;
  machine_->Close();
  // If another client has become the host, the loader and the host entry stay for it.
  if (host != this) return;
  LuaChunkLoader::Install(nullptr);
  host = nullptr;
}

}  // namespace kelt
