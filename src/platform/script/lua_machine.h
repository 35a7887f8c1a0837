#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/function.h"

namespace kelt {

struct LuaState;

enum class LuaLibrary { Pb, Struct, Lpeg, Socket, Cjson };

/// One Lua virtual machine. Main thread only. A Lua error is thrown as an Error whose text ends with the Lua trace.
/// Only source text is loaded, never precompiled chunks.
class LuaMachine {
 public:
  /// With the standard libraries.
  LuaMachine();
  ~LuaMachine();
  LuaMachine(const LuaMachine&) = delete;
  LuaMachine& operator=(const LuaMachine&) = delete;

  /// Lets `require` find the library.
  void OpenLibrary(LuaLibrary library);
  /// Makes every class of the registry reachable.
  void Bind();

  /// Runs a chunk from the installed LuaChunkLoader.
  void DoFile(const std::string& fileName);
  /// Compiles source text without running it, as a build does to every script it packs. Throws Lua's message, which
  /// names the chunk and the line.
  static void Compile(std::string_view source, const std::string& chunkName);
  /// Runs source text, and returns its first result.
  reflect::Value DoString(std::string_view source, const std::string& chunkName = "text");

  /// The global function at a dotted path; an empty one when there is none.
  LuaFunction GetFunction(std::string_view path, bool logMissing = true);
  void SetGlobal(const std::string& name, const reflect::Value& value);

  /// Calls the global function at a dotted path. A missing one is logged, and gives `R()`.
  template <class R = void, class... Args>
  R Call(std::string_view path, const Args&... args) {
    return LuaFunction::CallThrough<R>([&](auto push, auto read) { CallByPath(path, push, read, true); }, args...);
  }
  /// The same without the log line.
  template <class... Args>
  void CallIfPresent(std::string_view path, const Args&... args) {
    LuaFunction::CallThrough<void>([&](auto push, auto read) { CallByPath(path, push, read, false); }, args...);
  }

  /// From here on the machine's functions count as released and calls into it do nothing. When Lua is running, its
  /// memory is freed once the outermost call has returned.
  void Close();
  bool closed() const;

  size_t memoryBytes() const;
  /// Runs a full collection in every open machine. On a worker it does nothing.
  static void CollectGarbage();
  /// Tells every open machine's collector of bytes that its scripts are handed outside Lua's heap, such as the payload
  /// of a buffer that comes with an event, so that it collects as if it had allocated them. Without it, a flood of
  /// small values that own much would pile up between collections. It may run finalisers, and so any script: call it
  /// where nothing is left to do that a script could undo. On a worker it does nothing.
  static void AddMemoryPressure(size_t bytes);

 private:
  // The names of the steps of a path, interned once, so that calling by it hashes no text. Paths beyond the first few
  // are looked up from their text.
  struct PathKeys {
    std::string path;
    /// Registry references, one to the name of each step.
    std::vector<int> keys;
  };
  static constexpr size_t kMostPathsKept = 64;

  void CallByPath(std::string_view path, reflect::StackAction push, reflect::StackAction read, bool logMissing);
  /// Null for a path beyond those kept.
  const std::vector<int>* KeysOf(std::string_view path);

  std::shared_ptr<LuaState> state_;
  std::vector<PathKeys> pathKeys_;
};

}  // namespace kelt
