/*
 * Runs real Lua scripts and checks what they leave behind. For the hosted tests, scripts are first
 * written into the fixture's folder, then StartHost points the chunk loader at it and adds a
 * LuaClient to a scene object. From there Step drives the frames, and results are read back with
 * Eval or from the captured log. The task and library tests need no host and hand their Lua
 * straight to Run.
 */
#include "platform/script/lua_client.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/script/chunk_loader.h"
#include "platform/world/content/scenes.h"
#include "platform/world/scene_object.h"
#include "support/lua_test.h"
#include "support/project.h"

namespace kelt::test {
namespace {

using ::testing::HasSubstr;

class LuaClientTest : public LuaTest {
 protected:
  Ref<LuaClient> StartHost() {
    // The loader and its search folder are in place before the client is added, so the client can
    // find Main.lua whenever it first looks for it.
    LuaChunkLoader::Install(std::make_unique<LuaChunkLoader>());
    LuaChunkLoader::installed()->AddSearchFolder(folder.path());
    const Ref<SceneObject> object = SceneObject::Create("host");
    // Without this, the scene change in the first test would take the host away together with its
    // scripts.
    object->KeepAcrossScenes();
    return object->AddComponent<LuaClient>();
  }
};

TEST_F(LuaClientTest, RunsTheScriptsThroughTheLoaderAndDrivesThem) {
  TestProject().Write("Assets/Scenes/A.scene", "{}").Write("Assets/Scenes/B.scene", "{}").Install();
  // The file starts with a UTF-8 byte order mark, which plain Lua source may not contain, so both
  // require and dofile have to skip it. Each yields 12, and Main stores their sum, 24.
  folder.Write("UI/Bag.lua", "\xEF\xBB\xBFreturn {slots = 12}");
  folder.Write("Main.lua", R"(
    trail = {}
    function Main() trail[1] = require("UI.Bag").slots + dofile("UI/Bag.lua").slots end
    function Update(delta) trail[#trail + 1] = delta > 0 and "update" end
    function LateUpdate() trail[#trail + 1] = "late" end
    function OnLevelWasLoaded(index) trail[#trail + 1] = "scene" .. index end
    function OnApplicationQuit() SettingsStore.SetInt("quits", SettingsStore.GetInt("quits") + 1) end
  )");
  const Ref<LuaClient> host = StartHost();
  Step();
  Scenes::Load("b");
  // One step gives one Update and one LateUpdate. A delta of 0 would put false into the trail, and
  // table.concat would then raise an error. Scene B is found as "b" and has index 1, the second
  // one written.
  EXPECT_EQ(Eval<std::string>("table.concat(trail, ' ')"), "24 update late scene1");
  EXPECT_THAT(ErrorOf("require 'Nowhere'"), HasSubstr("no file 'Nowhere.lua'"));
  EXPECT_THAT(ErrorOf("dofile '../Main.lua'"), HasSubstr("cannot open"));

  // The client is torn down twice, yet the quit hook must run once: the counter it raises ends at
  // 1.
  host->Destroy();
  DestroyImmediate(host);
  Step();
  EXPECT_EQ(LuaClient::GetMainState(), nullptr);
  EXPECT_EQ(Eval<int>("SettingsStore.GetInt('quits')"), 1);
  EXPECT_THAT(log.errors(), ::testing::IsEmpty());
}

TEST_F(LuaClientTest, AnErrorIsLoggedWithItsTraceAndFramesGoOn) {
  folder.Write("Main.lua",
               "function Main() end\nlocal function deep() error('boom') end\nfunction Update() deep() end");
  StartHost();
  Step(2);
  EXPECT_EQ(log.Count("Main.lua:2: boom"), 2);
  EXPECT_THAT(log.messages().back().stack, HasSubstr("Main.lua:3"));
}

TEST_F(LuaClientTest, TasksWaitForFramesSecondsConditionsAndEachOther) {
  // A task runs at once up to its first wait, so the trail is "a" before any frame. The second
  // task then waits in turn for a frame, the one-second task, a condition and the end of the
  // frame. The "named" task is stopped while it waits, so it never overwrites the trail.
  Run(R"(
    owner, trail = SceneObject.New().transform, ""
    local slow = Task.Start(owner, function() Task.Wait(1); trail = trail .. "s" end)
    Task.Start(owner, function()
      trail = "a"; Task.Wait()
      trail = trail .. "b"; Task.Wait(slow)
      trail = trail .. "c"; Task.Wait(function() return go end)
      trail = trail .. "d"; Task.Wait(Task.EndOfFrame)
      error("late")
    end)
    Task.Start(owner, function() Task.Wait(); trail = "stopped too late" end, "named")
    owner:StopTask("named")
  )");
  EXPECT_EQ(Eval<std::string>("trail"), "a");
  // Twenty steps are less than the second that the slow task waits and forty are more, so "s" and
  // the "c" that depends on it come only in the second batch.
  Step(20);
  EXPECT_EQ(Eval<std::string>("trail"), "ab");
  Step(20);
  EXPECT_EQ(Eval<std::string>("trail"), "absc");
  Run("go = 1");
  Step();
  EXPECT_EQ(Eval<std::string>("trail"), "abscd");
  EXPECT_EQ(log.Count(": late"), 1);
}

TEST_F(LuaClientTest, LibrariesLoadWithRequire) {
  // Port 0 lets the system choose a free one, and the extra parentheses around select keep just
  // the port. In the wire text -2 travels zigzagged as 3. Its first 8 bytes announce 7 characters
  // but hold 3, so decoding them must fail.
  Run(R"(
    local cjson, lpeg, socket, struct, pb = require "cjson", require "lpeg", require "socket", require "struct", require "pb"
    local document = cjson.decode('{"n": [12, 0.5]}')
    assert(math.type(document.n[1]) == "integer" and document.n[2] == 0.5 and cjson.encode({1, 2}) == "[1,2]")
    assert(not pcall(cjson.decode, "{"))
    assert(lpeg.C(lpeg.R("09") ^ 1):match("42x") == "42")
    assert(struct.pack(">I2", 258) == "\1\2" and struct.size("<i4") == 4)

    local server = assert(socket.bind("127.0.0.1", 0))
    local client = assert(socket.connect("127.0.0.1", (select(2, server:getsockname()))))
    client:send("hi\n")
    assert(server:accept():receive() == "hi")

    local wire = "\x08\x96\x01\x12\x07testing\x18\x03"
    assert(pb.encode{{1, "varint", 150}, {2, "bytes", "testing"}, {3, "sint", -2}} == wire)
    local fields = pb.decode(wire)
    assert(fields[1].value == 150 and fields[2].value == "testing" and pb.unzigzag(fields[3].value) == -2)
    assert(pb.decode(pb.encode{{1, "varint", -1}})[1].value == -1)
    assert(not pcall(pb.decode, wire:sub(1, 8)))
  )");
}

// What the guide shows runs as written.
TEST_F(LuaClientTest, TheScriptingGuidesLibraryExampleRuns) {
  const std::string guide = files::ReadText(KELT_SOURCES "/docs/scripting.md");
  // A missing heading makes the inner find return npos, from which the outer find also returns
  // npos, so the one assertion covers both. The 7 added below is the length of the opening fence
  // with its line break.
  const size_t start = guide.find("```lua\n", guide.find("## Libraries"));
  ASSERT_NE(start, std::string::npos);
  const size_t end = guide.find("```", start + 7);
  ASSERT_NE(end, std::string::npos);
  Run(guide.substr(start + 7, end - start - 7));
}

}  // namespace
}  // namespace kelt::test
