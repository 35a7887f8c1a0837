#pragma once

#include <memory>

#include "platform/script/lua_machine.h"
#include "platform/world/component.h"

namespace kelt {

class LuaChunkLoader;

/// Calls the Lua globals `Update(deltaTime, unscaledDeltaTime)` and `LateUpdate()` each frame, where they exist.
class LuaLooper final : public Component {
 public:
  void Run(LuaMachine* machine) { machine_ = machine; }
  void Stop() { machine_ = nullptr; }

 private:
  void Update() override;
  void LateUpdate() override;

  LuaMachine* machine_ = nullptr;
};

/// The base of an application's Lua host. Creating one runs `InitLoader`, makes the machine, and runs `OpenLibs`,
/// `Bind` and `LoadLuaFiles`, which goes on to `OnLoadFinished`, `StartMain` and `CallMain`.
class LuaClient : public Component {
 public:
  /// Empty while there is no host.
  static Ref<LuaClient> instance();
  /// Null while there is no host.
  static LuaMachine* GetMainState();

  ~LuaClient() override;

  /// Stops the looper, calls the global "OnApplicationQuit", closes the machine, disposes the loader and gives up being
  /// the host. Runs when the application quits and when the component is destroyed; a second call does nothing.
  virtual void Destroy();

 protected:
  /// Installs the chunk loader and returns it.
  virtual LuaChunkLoader* InitLoader();
  virtual void LoadLuaFiles() { OnLoadFinished(); }
  /// "pb", "struct", "lpeg", and "socket" when `openLuaSocket` is set.
  virtual void OpenLibs();
  /// Calls the global "Main".
  virtual void CallMain();
  /// Runs "Main.lua", looks up "OnLevelWasLoaded" and goes on to `CallMain`.
  virtual void StartMain();
  virtual void Bind();
  /// Starts the looper and goes on to `StartMain`.
  virtual void OnLoadFinished();

  void OnCreate() override;
  void OnDestroy() override { Destroy(); }
  void OnApplicationQuit() override { Destroy(); }

  /// Throws before the machine is made. After `Destroy` it is closed.
  LuaMachine& machine() const;
  /// True from the making of the machine until `Destroy`.
  bool hosting() const { return hosting_; }
  void StopLooper();

  bool openLuaSocket = true;
  /// Called with the build index of each scene that has loaded.
  LuaFunction levelLoaded;

 private:
  std::unique_ptr<LuaMachine> machine_;
  Ref<LuaLooper> looper_;
  bool hosting_ = false;
};

}  // namespace kelt
