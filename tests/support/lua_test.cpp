/*
 * Chooses the Lua machine that a test's scripts run on, and turns a script's error into text.
 */
#include "support/lua_test.h"

#include "platform/script/lua_client.h"

namespace kelt::test {

LuaMachine& LuaTest::lua() {
  // Asked at every call, so a host's machine takes precedence even over one made here earlier.
  if (LuaMachine* const hosted = LuaClient::GetMainState()) return *hosted;
  if (!own_) {
    own_ = std::make_unique<LuaMachine>();
    for (const LuaLibrary library :
         {LuaLibrary::Pb, LuaLibrary::Struct, LuaLibrary::Lpeg, LuaLibrary::Socket, LuaLibrary::Cjson}) {
      own_->OpenLibrary(library);
    }
    own_->Bind();
  }
  return *own_;
}

std::string LuaTest::ErrorOf(std::string_view source) {
  try {
    Run(source);
    return {};
  } catch (const std::exception& error) {
    const std::string text = error.what();
    // Without a trace `find` gives npos, which keeps the whole message.
    return text.substr(0, text.find("\nstack traceback:"));
  }
}

}  // namespace kelt::test
