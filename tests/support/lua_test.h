#pragma once

#include <string>
#include <string_view>

#include "platform/script/lua_machine.h"
#include "support/world_test.h"

namespace kelt::test {

/// A world with a Lua machine that has the libraries and the registry's classes.
class LuaTest : public WorldTest {
 protected:
  using WorldTest::WorldTest;

  /// The running host's machine, if there is a host. Otherwise one of the test's own, made on first use, so that a test
  /// can describe classes before that.
  LuaMachine& lua();

  /// Runs statements. A Lua error, such as a failed `assert`, is thrown and so fails the test with its trace.
  reflect::Value Run(std::string_view source) { return lua().DoString(source, "test"); }
  template <class T>
  T Eval(std::string_view expression) {
    return reflect::FromValue<T>(Run("return " + std::string(expression)));
  }
  /// The message of the error that the statements raise; empty when there is none.
  std::string ErrorOf(std::string_view source);

  template <class T>
  void SetGlobal(const std::string& name, const T& value) {
    lua().SetGlobal(name, reflect::ToValue(value));
  }

 private:
  std::unique_ptr<LuaMachine> own_;
};

}  // namespace kelt::test
