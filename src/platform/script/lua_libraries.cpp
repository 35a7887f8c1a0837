/*
 * Makes libraries available to `require` by leaving an opener for each requested one in Lua's
 * preload table. Nothing is compiled at that point. The first `require` runs the opener, which
 * compiles the library's Lua source, opens its native module if it has one, and passes that module
 * to the chunk as `...`. What the chunk returns is the library, and `require` keeps it for later
 * calls.
 */
#include "platform/script/lua_libraries.h"

extern "C" {
int luaopen_cjson(lua_State* thread);
int luaopen_lpeg(lua_State* thread);
int luaopen_socket_core(lua_State* thread);
}

namespace kelt {
namespace {

// Each source gets its native module, if it has one, and returns the library.

constexpr std::string_view kCjsonSource = R"lua(
local cjson = ...

-- The native decoder gives 12.0 for 12, which then prints, concatenates and formats wrongly.
local function withIntegers(value)
  if type(value) == "table" then
    for key, element in next, value do value[key] = withIntegers(element) end
  elseif math.type(value) == "float" then
    return math.tointeger(value) or value
  end
  return value
end

local function adapt(module)
  local decode, new = module.decode, module.new
  function module.decode(text) return withIntegers(decode(text)) end
  function module.new() return adapt(new()) end
  return module
end
return adapt(cjson)
)lua";

// `bind` returns a listening server, or nil and a message. The address option is set ahead of
// `server:bind`, since it has no effect on a bind that is already done. After a failed bind or
// listen the socket is closed at once instead of waiting for the collector.
constexpr std::string_view kSocketSource = R"lua(
local socket = ...
socket.try = socket.newtry()

function socket.bind(host, port, backlog)
  local server, problem = socket.tcp()
  if not server then return nil, problem end
  server:setoption("reuseaddr", true)
  local ok
  ok, problem = server:bind(host == "*" and "0.0.0.0" or host, port)
  if ok then ok, problem = server:listen(backlog) end
  if ok then return server end
  server:close()
  return nil, problem
end
return socket
)lua";

// Formats are those of Lua's own `string.pack`.
constexpr std::string_view kStructSource = R"lua(
return {pack = string.pack, unpack = string.unpack, size = string.packsize}
)lua";

// `encode` takes {number, kind, value} triples: {{1, "varint", 300}} gives the bytes 08 AC 02,
// where 08 is 1 << 3 | 0, and 300 is split into 0x2C with the continuation bit and then 2. Lua's
// `>>` fills with zeros, so a negative number ends after ten bytes. `decode` has no schema:
// fixed-width and length-delimited values come back as raw strings, varints without unzigzagging,
// and repeated fields as separate entries in message order.
constexpr std::string_view kPbSource = R"lua(
local pb = {VARINT = 0, FIXED64 = 1, BYTES = 2, FIXED32 = 5}

function pb.zigzag(n) return (n << 1) ~ (n < 0 and -1 or 0) end
function pb.unzigzag(n) return (n >> 1) ~ -(n & 1) end

function pb.writeVarint(n)
  local bytes = {}
  while n >> 7 ~= 0 do
    bytes[#bytes + 1] = n & 0x7f | 0x80
    n = n >> 7
  end
  bytes[#bytes + 1] = n
  return string.char(table.unpack(bytes))
end

function pb.readVarint(data, position)
  local n = 0
  for shift = 0, 63, 7 do
    local byte = data:byte(position) or error("pb: the message is cut short", 0)
    n, position = n | (byte & 0x7f) << shift, position + 1
    if byte < 0x80 then return n, position end
  end
  error("pb: a varint is too long", 0)
end

local function fixed(wire, format)
  return {wire, function(value) return string.pack(format, value) end}
end
local kinds = {
  varint = {pb.VARINT, pb.writeVarint},
  sint = {pb.VARINT, function(n) return pb.writeVarint(pb.zigzag(n)) end},
  bool = {pb.VARINT, function(flag) return flag and "\1" or "\0" end},
  bytes = {pb.BYTES, function(text) return pb.writeVarint(#text) .. text end},
  fixed32 = fixed(pb.FIXED32, "<I4"), float = fixed(pb.FIXED32, "<f"),
  fixed64 = fixed(pb.FIXED64, "<i8"), double = fixed(pb.FIXED64, "<d"),
}

function pb.encode(fields)
  local pieces = {}
  for i, field in ipairs(fields) do
    local number, name, value = field[1], field[2], field[3]
    local kind = kinds[name] or error("pb: unknown kind " .. tostring(name), 2)
    pieces[i] = pb.writeVarint(number << 3 | kind[1]) .. kind[2](value)
  end
  return table.concat(pieces)
end

local widths = {[pb.FIXED32] = 4, [pb.FIXED64] = 8}

function pb.decode(data)
  local fields, position = {}, 1
  while position <= #data do
    local tag, value
    tag, position = pb.readVarint(data, position)
    local wire = tag & 7
    local size = widths[wire]
    if wire == pb.VARINT then
      value, position = pb.readVarint(data, position)
    else
      if wire == pb.BYTES then size, position = pb.readVarint(data, position) end
      if not size then error("pb: unknown wire type " .. wire, 0) end
      if size < 0 or size > #data - position + 1 then error("pb: the message is cut short", 0) end
      value, position = data:sub(position, position + size - 1), position + size
    end
    fields[#fields + 1] = {number = tag >> 3, wire = wire, value = value}
  end
  return fields
end
return pb
)lua";

struct Library {
  LuaLibrary id;
  const char* name;
  // Null for a library written wholly in Lua, whose chunk then gets no argument.
  lua_CFunction native;
  std::string_view source;
};

// An entry's position is what its opener carries, so entries may be reordered freely. The source
// "return ..." hands the native module on unchanged.
constexpr Library kLibraries[] = {
    {LuaLibrary::Pb, "pb", nullptr, kPbSource},
    {LuaLibrary::Struct, "struct", nullptr, kStructSource},
    {LuaLibrary::Lpeg, "lpeg", &luaopen_lpeg, "return ..."},
    {LuaLibrary::Socket, "socket", &luaopen_socket_core, kSocketSource},
    {LuaLibrary::Cjson, "cjson", &luaopen_cjson, kCjsonSource},
};

// The upvalue is the library's index in `kLibraries`.
int OpenLibrary(lua_State* thread) {
  return RaisingInLua(thread, [&] {
    const Library& library = kLibraries[lua_tointeger(thread, lua_upvalueindex(1))];
    // The chunk is pushed before the native module is opened, because `lua_call` expects a
    // function beneath its arguments.
    CompileChunk(thread, library.source, library.name);
    if (library.native) {
      lua_pushcfunction(thread, library.native);
      lua_call(thread, 0, 1);
    }
    lua_call(thread, library.native ? 1 : 0, 1);
    return 1;
  });
}

}  // namespace

// Leaves the stack as it was. Asking twice just replaces the opener, and once `require` has loaded
// the library, the opener is no longer consulted.
void PreloadLibrary(lua_State* thread, LuaLibrary id) {
  luaL_getsubtable(thread, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
  for (const Library& library : kLibraries) {
    if (library.id != id) continue;
    // The distance from the start of the array is the index: 2 for lpeg.
    lua_pushinteger(thread, &library - kLibraries);
    lua_pushcclosure(thread, &OpenLibrary, 1);
    lua_setfield(thread, -2, library.name);
  }
  lua_pop(thread, 1);
}

}  // namespace kelt
