#pragma once

#include "platform/script/lua_machine.h"
#include "platform/script/lua_state.h"

namespace kelt {

/// Lets `require` find the library.
void PreloadLibrary(lua_State* thread, LuaLibrary library);

/// Sends `require`, `dofile` and `loadfile` through the installed LuaChunkLoader.
void RouteChunkLoading(lua_State* thread);
/// Pushes the compiled chunk. Throws when it is missing or malformed.
void LoadChunk(lua_State* thread, const std::string& fileName);
void CompileChunk(lua_State* thread, std::string_view source, const std::string& chunkName);

}  // namespace kelt
