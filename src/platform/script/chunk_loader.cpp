/*
 * Finds Lua source through one installed loader and compiles it. Entry scripts, `dofile`,
 * `loadfile` and `require` all pass through ReadChunk and CompileChunk, so a replaced loader
 * affects them together. RouteChunkLoading connects a machine to these functions and must run
 * after its `package` library is open.
 */
#include "platform/script/chunk_loader.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/script/lua_libraries.h"

namespace kelt {
namespace {

constexpr std::string_view kExtension = ".lua";

std::unique_ptr<LuaChunkLoader> installedLoader;

std::optional<Bytes> ReadChunk(const std::string& fileName) {
  return installedLoader ? installedLoader->ReadFile(fileName) : std::nullopt;
}

std::string DescribeMissing(const std::string& fileName) {
  return installedLoader ? installedLoader->FindFileError(fileName) : "no chunk loader is installed";
}

std::string WithExtension(const std::string& fileName) {
  return fileName.ends_with(kExtension) ? fileName : fileName + std::string(kExtension);
}

// Strips the extension before turning dots into slashes, so "UI.Bag.lua" and "UI.Bag" both become
// "UI/Bag". As a searcher it returns either the compiled function or a text, which `require` adds
// to its error message.
int SearchModule(lua_State* thread) {
  return RaisingInLua(thread, [&] {
    std::string name = luaL_checkstring(thread, 1);
    if (name.ends_with(kExtension)) name.resize(name.size() - kExtension.size());
    name = text::ReplaceAll(name, ".", "/");
    if (const std::optional<Bytes> chunk = ReadChunk(name)) {
      CompileChunk(thread, AsText(*chunk), WithExtension(name));
    } else {
      lua_pushstring(thread, DescribeMissing(name).c_str());
    }
    return 1;
  });
}

int DoFile(lua_State* thread) {
  return RaisingInLua(thread, [&] {
    lua_settop(thread, 1);
    LoadChunk(thread, luaL_checkstring(thread, 1));
    lua_call(thread, 0, LUA_MULTRET);
    // The call consumed the chunk and left only the file name below the results, so with three
    // results the top is 4 and 3 is returned.
    return lua_gettop(thread) - 1;
  });
}

// Unlike DoFile, a failed load is returned as nil and a message, as scripts expect of `loadfile`.
int LoadFile(lua_State* thread) {
  try {
    LoadChunk(thread, luaL_checkstring(thread, 1));
    return 1;
  } catch (const std::exception& error) {
    lua_pushnil(thread);
    lua_pushstring(thread, error.what());
    return 2;
  }
}

}  // namespace

LuaChunkLoader* LuaChunkLoader::installed() { return installedLoader.get(); }

void LuaChunkLoader::Install(std::unique_ptr<LuaChunkLoader> loader) {
  // Disposed while still installed, before the assignment destroys it. A null argument leaves no
  // loader.
  if (installedLoader) installedLoader->Dispose();
  installedLoader = std::move(loader);
}

std::optional<Bytes> LuaChunkLoader::ReadFile(const std::string& fileName) {
  if (!paths::IsConfined(fileName)) return std::nullopt;
  // Folders are tried in the order they were added, and the first that has the file wins.
  for (const std::string& folder : searchFolders_) {
    const std::string path = paths::JoinConfined(folder, WithExtension(fileName));
    if (files::IsFile(path)) return files::ReadBytes(path);
  }
  return std::nullopt;
}

std::string LuaChunkLoader::FindFileError(const std::string& fileName) {
  const std::string places = searchFolders_.empty() ? "" : " in " + text::Join(searchFolders_, ", ");
  return fmt::format("no file '{}'{}", WithExtension(fileName), places);
}

void CompileChunk(lua_State* thread, std::string_view source, const std::string& chunkName) {
  // Skips a UTF-8 byte order mark, which luaL_loadbufferx would report as a syntax error.
  if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
  // Lua does not verify precompiled chunks, and a damaged one can crash it.
  if (luaL_loadbufferx(thread, source.data(), source.size(), ("@" + chunkName).c_str(), "t") != LUA_OK) {
    throw Error(lua_tostring(thread, -1));
  }
}

void LoadChunk(lua_State* thread, const std::string& fileName) {
  const std::optional<Bytes> chunk = ReadChunk(fileName);
  if (!chunk) Fail("cannot open {}: {}", fileName, DescribeMissing(fileName));
  CompileChunk(thread, AsText(*chunk), WithExtension(fileName));
}

void RouteChunkLoading(lua_State* thread) {
  lua_register(thread, "dofile", &DoFile);
  lua_register(thread, "loadfile", &LoadFile);

  // The first searcher, for preloaded libraries, stays. Ours replaces the three that read the disk.
  lua_getglobal(thread, "package");
  lua_getfield(thread, -1, "searchers");
  // Goes from the end so that the list never has a hole: `require` stops at the first nil entry.
  for (const int index : {4, 3, 2}) {
    index == 2 ? lua_pushcfunction(thread, &SearchModule) : lua_pushnil(thread);
    lua_rawseti(thread, -2, index);
  }
  lua_pop(thread, 2);
}

}  // namespace kelt
