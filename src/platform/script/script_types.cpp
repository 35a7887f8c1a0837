/*
 * Lets Lua scripts run coroutines as engine tasks. The Lua side of `Task.Start` wraps a function
 * in a coroutine and hands `Drive` a step function that resumes it. `DriveCoroutine` calls that
 * step, waits in C++ for whatever it yielded, and calls it again until it answers nil. `Task.Wait`
 * is a plain yield, so the type of the yielded value alone selects the kind of wait.
 */
#include "platform/script/script_types.h"

#include "platform/reflect/registry.h"
#include "platform/script/lua_client.h"

namespace kelt {
namespace {

using reflect::FromValue;
using reflect::Kind;

// `step` resumes a Lua coroutine, and answers with what that now waits for, or with nil when it has ended.
Task DriveCoroutine(LuaFunction step) {
  for (reflect::Value awaited = step.Call<reflect::Value>(); !awaited.IsNil(); awaited = step.Call<reflect::Value>()) {
    const Kind kind = awaited.kind();
    // An empty `Task.Wait()` yields nil, which the Lua side turns into false so that it isn't
    // taken for the end of the coroutine.
    if (kind == Kind::Bool) {
      co_await NextFrame();
    } else if (kind == Kind::Integer || kind == Kind::Number) {
      co_await Seconds(FromValue<float>(awaited));
    } else if (kind == Kind::String) {
      co_await EndOfFrame();
    } else if (kind == Kind::Function) {
      // The result follows Lua's truth: only nil and false keep waiting, so 0 ends the wait. A
      // condition that tests empty after the call ends it too.
      const Until until([condition = FromValue<LuaFunction>(awaited)] {
        const auto answer = condition.Call<reflect::Value>();
        return !condition || !(answer.IsNil() || answer == false);
      });
      co_await until;
    } else if (kind == Kind::Instance && awaited.If<reflect::Instance>()->type->IsA(reflect::ClassOf<TaskHandle>())) {
      const auto other = FromValue<TaskHandle>(awaited);
      co_await other;
    } else {
      const auto operation = FromValue<std::shared_ptr<AsyncOperation>>(awaited);
      co_await operation;
    }
  }
}

// Without an owner the task is detached, and the name is dropped.
TaskHandle Drive(Component* owner, LuaFunction step, std::optional<std::string> name) {
  Task task = DriveCoroutine(std::move(step));
  return owner ? owner->StartTask(std::move(task), name.value_or("")) : StartDetachedTask(std::move(task));
}

// A failed resume leaves the coroutine's stack in place, so the traceback shows where the body
// failed. Level 0 keeps `error` from adding a position of its own.
constexpr std::string_view kStartSource = R"lua(
return function(owner, body, name)
  local thread = coroutine.create(body)
  return Task.Drive(owner, function()
    local ok, awaited = coroutine.resume(thread)
    if not ok then error(debug.traceback(thread, tostring(awaited)), 0) end
    if coroutine.status(thread) == "dead" then return nil end
    return awaited or false
  end, name)
end
)lua";

}  // namespace

// `Drive` must be registered under this name, since the Lua source of `Start` calls `Task.Drive`.
void DescribeScript(reflect::Registry& types) {
  types.Class<Task>("Task")
      .Method("Drive", &Drive)
      .Constant("EndOfFrame", std::string("end of frame"))
      .Scripted("Start", "(owner, body, name?) -> TaskHandle",
                "Runs the function `body` as a task of the component `owner`, or of none when it is nil, up to its "
                "first wait. It ends with the component; a name lets `owner:StopTask(name)` stop it.",
                kStartSource)
      .Scripted("Wait", "(what?)",
                "Inside a task: waits for the next frame, scaled seconds, `Task.EndOfFrame`, another task, an "
                "asynchronous operation, or a function until it answers true.",
                "return coroutine.yield");
  types.Global("IsNull", "(value) -> boolean",
               "True for nil, and for a reference to an object that has been destroyed.", "return (...).IsNull");
  types.Class<LuaClient, Component>("LuaClient").Internal();
}

}  // namespace kelt
