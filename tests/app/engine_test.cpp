#include <atomic>
#include <thread>

#include "app/app_config_info.h"
#include "app/app_test.h"
#include "app/event_manager.h"
#include "app/timer.h"
#include "assets/asset_const.h"
#include "net/abstract_tcp_client.h"
#include "net/tcp_game_client_for_lua.h"
#include "platform/gfx/textures/texture_2d.h"
#include "platform/web/web_form.h"
#include "platform/web/web_request.h"
#include "support/http_server.h"

namespace kelt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using EngineTest = GameTest;

TEST_F(EngineTest, ASecondDriverLeavesWithoutDisturbingTheFirst) {
  const Ref<Engine> first = Engine::instance();
  Engine::AddContentToErrorLog("kept");
  TcpServer server;
  TcpGameClientForLua::New();
  TcpGameClientForLua::Connect("127.0.0.1", server.port(), 1);
  ASSERT_TRUE(StepUntil([] { return TcpGameClientForLua::tcp().isConnected(); }));

  const Ref<Engine> second = SceneObject::Create()->AddComponent<Engine>();
  Step(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(Engine::instance(), first);
  EXPECT_THAT(Engine::GetLogError(), HasSubstr("kept"));
  EXPECT_TRUE(TcpGameClientForLua::tcp().isConnected());

  DestroyImmediate(first);
  EXPECT_FALSE(TcpGameClientForLua::tcp().isConnected());
  EXPECT_EQ(Engine::GetLogError(), "");
}

TEST_F(EngineTest, AListenerOfTheErrorLogMayItselfFail) {
  Run("heard = '' Engine.logCallBack:Add(function(entry) heard = heard .. entry Util.LogError('echo') error() end)");
  Engine::ClearLogError();
  Log::Error("first");
  EXPECT_EQ(Show("heard"), "first\n");
  EXPECT_EQ(Engine::GetLogError(), "first\n");
}

TEST_F(EngineTest, QueuedWorkSurvivesAFailureAndOnlyItsOwnAdditionsJoinThePass) {
  std::string order;
  Engine::Enqueue([&] {
    Engine::Enqueue([&] { order += "joined "; });
    std::thread([&] { Engine::Enqueue([&] { order += "worker "; }); }).join();
    Fail("broken");
  });
  Engine::Enqueue([&] { order += "second "; });
  Step();
  EXPECT_EQ(order, "second joined ");
  EXPECT_TRUE(log.Contains("broken"));
  Step();
  EXPECT_EQ(order, "second joined worker ");
}

TEST_F(EngineTest, DelaysCountFramesForIntegersAndSecondsOtherwise) {
  Run(R"(done = ""
    for name, delay in pairs{now = 0, frames = 2, seconds = 1.0} do
      Engine.instance:DoAfter(delay, function() done = name end)
    end)");
  EXPECT_EQ(Show("done"), "now");
  Step();
  EXPECT_EQ(Show("done"), "now");
  Step();
  EXPECT_EQ(Show("done"), "frames");
  StepSeconds(1);
  EXPECT_EQ(Show("done"), "seconds");
}

TEST_F(EngineTest, TheNetworkIsCheckedTenTimesBeforeTheUpdateStartsAnyway) {
  Application::SetReachability(Reachability::NotReachable);
  Engine::instance()->isNeedCheckNet = true;
  log.Clear();
  Step(79, 0.25);
  EXPECT_EQ(log.Count("start check net"), 9);
  EXPECT_FALSE(log.Contains("VersionMgr.StartUpdate()"));
  Step(20, 0.25);
  EXPECT_EQ(log.Count("start check net"), 10);
  EXPECT_EQ(log.Count("VersionMgr.StartUpdate()"), 1);

  Application::SetReachability(Reachability::CarrierNetwork);
  Engine::instance()->isNeedCheckNet = true;
  Step(20, 0.25);
  EXPECT_EQ(log.Count("start check net"), 11);
  EXPECT_EQ(log.Count("VersionMgr.StartUpdate()"), 2);
}

TEST_F(EngineTest, WorkersEnqueueDispatchAndLogWhileScriptsChangeListeners) {
  constexpr int kWorkers = 4, kRounds = 300;
  Run(R"(heard = 0
    EventManager.instance:Init()
    EventManager.AddListener("workers", "ping", "count", function(n) heard = heard + n end)
    function Update()
      for i = 1, 50 do EventManager.AddListener(i, "other", "tag", print) end
      EventManager.AddListener("workers", "other", "tag", print)
      for i = 1, 50 do EventManager.RemoveListener(i, "other", "tag") end
      EventManager.RemoveListener("workers", "other", "tag")
      Engine.instance:GetLogError()
    end)");
  int ran = 0;
  std::vector<std::jthread> workers;
  for (int i = 0; i < kWorkers; ++i) {
    workers.emplace_back([&ran] {
      for (int round = 0; round < kRounds; ++round) {
        Engine::Enqueue([&ran] { ++ran; });
        EventManager::Dispatch("workers", "ping", {1});
        Engine::AddContentToErrorLog("reconnecting");
        Logger::Log("round {}", round);
      }
    });
  }
  const std::string all = std::to_string(kWorkers * kRounds);
  EXPECT_TRUE(StepUntil([&] { return ran == kWorkers * kRounds && Show("heard") == all; }));
}

class RequestTest : public GameTest {
 protected:
  /// "status|result|error" of each callback.
  std::vector<std::string> Request(const std::string& path, const WebForm* form = nullptr) {
    std::vector<std::string> answers;
    const auto note = [&](int status, const std::string& result, const std::string& error) {
      answers.push_back(fmt::format("{}|{}|{}", status, result, error));
    };
    Engine::instance()->StartRequestText(server.Url(path), note, form);
    EXPECT_TRUE(StepUntil([&] { return !answers.empty(); }));
    Step(3);
    return answers;
  }

  HttpServer server;
};

TEST_F(RequestTest, TwoErrorsAndAReplyGiveOneSuccessAndLogNoCredentials) {
  std::atomic<int> calls = 0;
  server.Route("/login", [&](const ServedRequest&) {
    return ++calls <= 2 ? Reply{.status = 503} : Reply{.body = "session-secret"};
  });
  WebForm form;
  form.AddField("user", "ann");
  EXPECT_THAT(Request("/login?token=query-secret", &form), ElementsAre("1|session-secret|"));
  ASSERT_EQ(calls, 3);
  EXPECT_EQ(server.requests().back().field("user"), "ann");
  EXPECT_TRUE(log.Contains("/login   Statu: 1"));
  EXPECT_FALSE(log.Contains("-secret"));
}

TEST_F(RequestTest, ThreeErrorsGiveOneFailureWithoutTheErrorPage) {
  server.Route("/gone", Reply{.status = 404, .body = "error page"});
  EXPECT_THAT(Request("/gone"), ElementsAre("0||HTTP/1.1 404 Not Found"));
  EXPECT_EQ(server.requests().size(), 3u);
  server.Route("/cut", Reply{.body = "half a reply", .cutAfter = 4});
  EXPECT_THAT(Request("/cut"), ElementsAre(::testing::StartsWith("0||")));

  server.Serve("/file", std::string("a\0b", 3));
  Run(fmt::format(R"(
    Engine.instance:StartRequestFile("{0}gone", function(...) gone = table.pack(...) end)
    Engine.instance:StartRequestFile("{0}file", function(status, bytes) size = #bytes end, function(p) progress = p end))",
                  server.Url()));
  ASSERT_TRUE(StepUntil([&] { return Show("gone ~= nil and size") == "3"; }));
  EXPECT_EQ(Show("gone[1], gone[2], type(progress)"), "0 nil number");
}

TEST_F(RequestTest, AScriptSetsTheLimitsOfItsRequests) {
  server.Serve("/big", std::string(100'000, 'x'));
  server.Route("/stalled", Reply{.stallBeforeHead = true});
  Run(fmt::format(R"(
    defaults = string.format("%d %g %d %g", WebRequest.defaultReplyLimit, WebRequest.defaultSilenceLimit,
                             WebRequest.defaultLowSpeedLimit, WebRequest.defaultLowSpeedTime)
    small = WebRequest.Get("{0}big")
    small:SetReplyLimit(1000)
    small:Send()
    stalled = WebRequest.Get("{0}stalled")
    stalled:SetSilenceLimit(0)
    stalled:SetLowSpeedLimit(10, 5)
    stalled:Send()
    Engine.instance:StartRequestFile("{0}big", function(status, bytes, error) answer = status .. " " .. error end,
                                     nil, 0, 1000))",
                  server.Url()));
  ASSERT_TRUE(StepUntil([&] { return Show("small.isDone and answer ~= nil") == "true"; }));
  EXPECT_EQ(Show("defaults"), "33554432 30 100 30");
  const std::string refusal =
      "The reply would be 100000 bytes, past the limit of 1000 bytes from " + server.Url("/big");
  EXPECT_EQ(Show("small.error"), refusal);
  EXPECT_EQ(Show("answer"), "0 " + refusal);
  EXPECT_EQ(Show("stalled.isDone"), "false");
  Step(1, 6);
  EXPECT_EQ(Show("stalled.error"), "Request too slow: less than 10 bytes/s for 5 s from " + server.Url("/stalled"));
}

TEST_F(RequestTest, APicturesRequestIsWholeInTheCallbackAndReleasedAfterIt) {
  server.Serve("/face", std::string(AsText(New<Texture2D>(2, 2)->EncodeToPNG())));
  std::shared_ptr<WebRequest> kept;
  Engine::instance()->downloadPicture(server.Url("/face"), "png", folder / "face.png", [&](auto request) {
    EXPECT_FALSE(request->data().empty());
    kept = request;
  });
  ASSERT_TRUE(StepUntil([&] { return kept && kept->isDisposed(); }));
  EXPECT_THAT(folder.Read("face.png"), HasSubstr("PNG"));
}

TEST_F(RequestTest, AChainGoesOnOnlyAfterTheOutcomesThatItsTasksName) {
  server.Serve("/ok", "fine");
  Run(fmt::format(R"(
    local name = "Assets.Scripts.Basic.CoroutineTask"
    local function task(path, onSuccess, onFailure)
      return LuaCallCSharpUtil.CreateInstanceWithParameter(name, {{"string", "object", "bool", "bool"}},
          {{"{}" .. path, function(status) seen = seen .. path .. status end, onSuccess, onFailure}})
    end
    seen = ""
    local chain = {{task("a", false, true), task("ok", true, false), task("b", true, false), task("ok", true, true)}}
    LuaCallCSharpUtil.CallStatic(name, "ContinueWith", {{"object", "int"}}, {{chain, 0}}))",
                  server.Url()));
  ASSERT_TRUE(StepUntil([&] { return Show("seen") == "a0ok1b0"; }));
  EXPECT_EQ(log.Count("CoroutineTask.ContinueWith()"), 3);
}

TEST_F(RequestTest, TheAppConfigurationCompletesOnceWhateverTheReply) {
  const std::string entry = R"({"vuq_id": "1", "vuq_type": 2, "vuq_route": "bg.jpg"})";
  const struct {
    std::string reply;
    bool success;
    size_t requests;
  } cases[] = {
      {"<html>", false, 1},
      {R"({"l": [{"vuq_id": 1}]})", false, 1},
      {R"({"l": [)" + entry + "," + entry + "]}", false, 1},
      {R"({"l": 5})", true, 1},
      {"", false, 3},
      // The three tries are for the whole process.
      {"", false, 1},
      {R"({"l": [)" + entry + "]}", true, 1},
  };
  for (const auto& [reply, success, requests] : cases) {
    server.ClearRequests();
    server.Serve("/vuq", reply);
    std::vector<bool> reports;
    AppConfigInfo::Instance().LoadConfig(server.Url("/vuq"), [&](bool ok) { reports.push_back(ok); });
    ASSERT_TRUE(StepUntil([&] { return !reports.empty(); })) << reply;
    Step(2);
    EXPECT_THAT(reports, ElementsAre(success)) << reply;
    EXPECT_EQ(server.requests().size(), requests) << reply;
  }
  EXPECT_EQ(AppConfigInfo::Instance().GetGameBgInfo().value().ToString(), "id = 1,type = 2,path = bg.jpg");
}

using StartTest = AppTest;

TEST_F(StartTest, AMalformedAppConfigurationDoesNotHoldUpTheStart) {
  HttpServer server;
  server.Serve("/server/vuq", "not JSON");
  edition().SetHost(server.Url());
  AssetConst::isNeedAppConfig = true;
  config->frameRate = 45;
  StartGame();
  EXPECT_EQ(server.requests().at(0).path, "/server/vuq");
  EXPECT_EQ(Application::targetFrameRate(), 45);
}

TEST(TimerTest, FiresOnceAFrameBeyondItsDelayAndLeavesWhenItsRepeatsAreUsed) {
  std::string frames;
  Timer timer(1, 3);
  timer.timerHandler = [&](float) { frames.back() = 'x'; };
  timer.completeHandler = [&] { frames += '!'; };
  for (int i = 0; i < 8; ++i) {
    frames += '.';
    TickManager::GetIns().Update(0.5f);
  }
  EXPECT_EQ(frames, "..x.x.x!.");
  EXPECT_EQ(TickManager::GetIns().count(), 0);
}

TEST(TimerTest, HandlersMayMakeAndDestroyTimersDuringAPass) {
  std::string order;
  const auto make = [&](char name) {
    auto timer = std::make_unique<Timer>(0, 0);
    timer->timerHandler = [&order, name](float) { order += name; };
    return timer;
  };
  auto oldest = make('a'), doomed = make('b'), paused = make('c'), newest = make('d');
  std::unique_ptr<Timer> added;
  paused->isPause = true;
  newest->timerHandler = [&](float) {
    newest.reset();
    doomed.reset();
    added = make('e');
    order += 'd';
  };
  TickManager::GetIns().Update(0.1f);
  paused->isPause = false;
  TickManager::GetIns().Update(0.1f);
  EXPECT_EQ(order, "daeca");
}

}  // namespace
}  // namespace kelt::test
