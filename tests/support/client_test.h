#pragma once

#include "app/client.h"
#include "support/lua_test.h"

namespace kelt::test {

/// The same with the framework described as well. No scene is loaded. Link kelt_framework to use it.
class ClientTest : public LuaTest {
 protected:
  ClientTest() : LuaTest(InstallClient) {}
};

}  // namespace kelt::test
