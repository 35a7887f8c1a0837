#include <sys/stat.h>

#include <cstdlib>

#include "platform/base/crypto.h"
#include "platform/base/date_time.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/host/window_manager.h"
#include "platform/world/frame_loop.h"
#include "sdk/channel_test.h"
#include "support/http_server.h"
#include "support/web_socket_server.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

std::string Base64(std::string_view text) { return crypto::ToBase64(AsBytes(text)); }

/// A program that writes down its arguments.
class StandInProgram {
 public:
  explicit StandInProgram(std::string path) : path_(std::move(path)) {
    // Writes one argument per line to a temporary name and renames it afterwards. ran() therefore
    // turns true when the list is complete, never while it is half written.
    files::WriteWhole(path_, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.arguments\"\n");
    // The owner needs the execute bit, or the script could not be started.
    chmod(path_.c_str(), 0700);
  }

  const std::string& path() const { return path_; }
  bool ran() const { return files::Exists(path_ + ".arguments"); }
  std::vector<std::string> arguments() const { return text::SplitLines(files::ReadText(path_ + ".arguments")); }

 private:
  std::string path_;
};

/// Another process's window 5, and two of ours, 7 and 8, inside the launcher's window 9.
class LauncherWindows final : public WindowManager {
 public:
  std::vector<WindowHandle> TopLevelWindows() override { return windows; }
  int ProcessIdOf(WindowHandle window) override { return window == 5 ? 1 : process::CurrentId(); }
  WindowHandle ParentOf(WindowHandle /*window*/) override { return 9; }
  // Window 9 alone has a real rectangle; the others get an empty one.
  std::optional<WindowRect> RectOf(WindowHandle window) override { return window == 9 ? launcher : WindowRect(); }
  void Move(WindowHandle window, int x, int y, int width, int height) override {
    // Each call is noted with a closing semicolon, so the tests can compare the whole sequence as
    // one string.
    calls += fmt::format("move {} to {},{} {}x{};", window, x, y, width, height);
  }
  void Repaint(WindowHandle window) override { calls += fmt::format("repaint {};", window); }
  void SetTopmost(WindowHandle window, bool topmost) override { calls += fmt::format("top {} {};", window, topmost); }
  void BringToFront(WindowHandle window) override { calls += fmt::format("front {};", window); }

  std::vector<WindowHandle> windows = {5, 7, 8};
  // These are edges, not a size: left 100, top 50, right 900 and bottom 650 make 800x600.
  WindowRect launcher = {100, 50, 900, 650};
  std::string calls;
};

/// Every token, key and sign in these tests holds "SECRET", or is added to `secrets`.
class PcAdapters : public ChannelTest {
 protected:
  PcAdapters() {
    ProjectSettings::Set("PlatformData.channelUrl", service.Url());
    ProjectSettings::Set("PlatformData.channelSignKey", "SECRETkey");
    ProjectSettings::Set("PlatformData.privacyUrl", "http://privacy/");
    WindowManager::Install(windows);
  }

  void TearDown() override {
    // Stops the edition first, so that what it logs while closing is searched as well. The base
    // class is torn down last because the log is still read here.
    Stop();
    for (const std::string& secret : secrets) EXPECT_THAT(log.text(), Not(HasSubstr(secret)));
    ChannelTest::TearDown();
  }

  ServedRequest AwaitRequest(size_t index = 0) {
    // Waits until there are more than `index` requests, so index 0 waits for the first. Requests
    // of earlier starts in the same test count too.
    Await([&] { return service.requests().size() > index; });
    return service.requests().at(index);
  }

  std::string AwaitAnswer() {
    std::string heard;
    // Heard() empties its list, so the pieces are collected here until something has arrived.
    Await([&] { return !(heard += Heard()).empty(); });
    // A few more frames give a wrong second answer the time to show up in the result.
    Step(5);
    return heard + Heard();
  }

  /// Buys, and checks that nobody is left waiting for the answer that never comes.
  void Buy(const std::string& order) {
    // Passed as a global and not pasted into the script, so quotes and backslashes in the order
    // need no escaping.
    SetGlobal("order", order);
    Run("sdk:Mmai(order, Note 'paid', Note 'unpaid')");
    EXPECT_FALSE(reconnectHeld());
  }

  HttpServer service{Tls::Trusted};
  std::shared_ptr<LauncherWindows> windows = std::make_shared<LauncherWindows>();
  std::vector<std::string> secrets = {"SECRET"};
};

TEST_F(PcAdapters, PayloadAdaptersAnswerFromTheLaunchData) {
  const std::string payload = Base64(R"( {"uid":77,"token":"SECRET","fm":1,"platform":"gamenurzo"} )");
  const std::string escaped = fmt::format("\\u{:04X}{}", static_cast<int>(payload[0]), payload.substr(1));
  // The part that both forms share, so the log is searched for either.
  secrets.push_back(payload.substr(1));
  // `atStart` is heard after the first frame, `onAsking` after a login request and a purchase.
  // `answers` joins the platform, sub-channel, user id, token and two meta values with '|'.
  struct Case {
    const char* edition;
    std::vector<std::string> arguments;
    const char* atStart;
    const char* onAsking;
    const char* answers;
  };
  // bdravik_pc does not take the escaped form, while ploska_game_pc and fusiondravik_PC do.
  // ploska_game_pc answers at the start with "42" as second argument, but with "window" waits
  // until it is asked. For fusiondravik_PC, JSON that is cut off changes the sub-channel from 109
  // to 110. pelgor_pc uses the decoded text itself as the token and keeps its trailing spaces.
  const Case cases[] = {
      {"bdravik_pc", {payload}, "success", "success", "38|102|77|SECRET||"},
      {"bdravik_pc", {escaped}, "", "failure", "38|102||||"},
      {"bdravik_pc", {}, "", "failure", "38|102||||"},
      {"ploska_game_pc", {escaped, "42"}, "success", "success", "57|117|77|SECRET|1|yes"},
      {"ploska_game_pc", {payload, "window"}, "", "success", "57|117|77|SECRET|1|yes"},
      {"ploska_game_pc", {Base64(R"({"uid":"7","token":""})")}, "failure", "failure", "57|117|7|||yes"},
      {"fusiondravik_PC", {escaped}, "success", "success", "36|109|77|SECRET||"},
      {"fusiondravik_PC", {Base64(R"({"token":"SECRET")")}, "", "failure", "36|110||||"},
      {"pelgor_pc", {Base64("SECRET  ")}, "", "success", "28|104||SECRET  ||yes"},
      {"pelgor_pc", {"SECRET!"}, "", "failure", "28|104||||yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Start(c.edition, c.arguments);
    EXPECT_EQ(Heard(), c.atStart);
    Run("sdk:AutoLogin()");
    Buy(R"({"extension":"SECRET"})");
    // The purchase adds nothing to this: neither 'paid' nor 'unpaid' may be heard.
    EXPECT_EQ(Heard(), c.onAsking);
    EXPECT_EQ(Text("table.concat({GameConfig.instance.platformData.platformId, sdk:GetSubChannelId(), sdk:GetUserId(),"
                   "sdk:GetSDKToken(), sdk:GetMeta('is_adult'), sdk:GetMeta('PrivacyDefault')}, '|')"),
              c.answers);
    Stop();
  }
}

TEST_F(PcAdapters, TheAccountServerConfirmsThePayloadAndTheAssistantStarts) {
  const StandInProgram assistant(Application::dataPath() + "/my assistant");
  // Chosen for its awkward values: a URL with its own query and fragment, a sign with spaces
  // around it, an empty field, and no "server" at all.
  Json payload = Json::Parse(R"({"uid":"u7","game":"g","time":12,"fm":"1","backurl":"http://b/?x=1&y=%20#z",
      "dwservId":"s9","token":"SECRET1","sign":" SECRET2 ","extra":"e 1","loaditems":"","mcextra":" a \"b\" --c "})");
  payload.Set("mcmate", assistant.path());
  // Holds the reply back until Resume(), so the test can act while the login is still pending.
  service.Route("/user/dorvashLogin", Reply{.body = R"({"status":200,"token":"SECRET3"})", .stallBeforeHead = true});
  Start("farnok_pc", {Base64(payload.Dump()), "not a window"});

  // In backurl '&' and '#' are escaped, while the existing %20 is left as it is. The sign is
  // trimmed, and the missing server is sent as an empty value.
  const std::string query =
      "account=u7&game=g&server=&time=12&fm=1&backurl=http://b/"
      "?x=1%26y=%20%23z&dwservId=s9&token=SECRET1&sign=SECRET2&uid=u7";
  const ServedRequest login = AwaitRequest();
  EXPECT_EQ(login.method + " " + login.body, "POST POST");
  // extra and loaditems are added to the request but are not part of the assistant's link below.
  EXPECT_EQ(login.query, query + "&extra=e%201&loaditems=");
  // Two requests while the login is pending must lead to one answer, not two.
  Run("sdk:AutoLogin() sdk:AutoLogin()");
  Buy("{}");
  EXPECT_EQ(Heard(), "");

  service.Resume();
  EXPECT_EQ(AwaitAnswer(), "success");
  // The token is now the server's SECRET3 and no longer the payload's SECRET1, the extension is
  // dwservId, and loginInfo is the server's reply word for word.
  EXPECT_EQ(Text("sdk:GetMeta('token') .. sdk:GetSdkExtension() .. sdk:GetMeta('loginInfo')"),
            R"(SECRET3s9{"status":200,"token":"SECRET3"})");
  Buy("not JSON");
  Buy("{}");
  // After the login the two purchases together make the login handler run once more, and neither
  // purchase callback.
  EXPECT_EQ(Heard(), "success");

  Await([&] { return assistant.ran(); });
  // Each option arrives as one argument, although the path and mcextra contain spaces and mcextra
  // also quotes. The spaces around mcextra are trimmed.
  EXPECT_THAT(assistant.arguments(), ElementsAre("--mcgame=" + service.Url("/user/dorvashLogin?") + query,
                                                 "--mcmate=" + assistant.path(), R"(--mcextra=a "b" --c)"));
}

TEST_F(PcAdapters, AnAcceptanceIsKeptUntilTheScriptsAsk) {
  service.Serve("/*", "{}");
  Start("bexil_game_pc", {Base64(R"({"uid":"u7","tocken":"SECRET1","token":"SECRET2","extra":"e","client":"c"})")});
  // Waits for the server's reply without having asked for a login, so the acceptance arrives
  // before anybody wants it.
  Await([&] { return Text("sdk:GetMeta('loginInfo')") == "{}"; });
  EXPECT_EQ(Heard(), "");
  Run("sdk:AutoLogin()");
  EXPECT_EQ(Heard(), "success");
  // Fields the payload lacks are sent empty, tocken and token go out side by side, and extra is
  // left out.
  EXPECT_EQ(AwaitRequest().path + "?" + AwaitRequest().query,
            "/user/BexilLogin?account=u7&backurl=&dwservId=&fm=&game=&server=&time=&tocken=SECRET1&token=SECRET2&sign="
            "&uid=u7&client=c");

  Stop();
  // A url in the payload replaces the channel's address. It is trimmed and requested as it stands,
  // with no fields added.
  Start("bexil_game_pc", {Base64(R"({"uid":"u7","client":"c","url":" )" + service.Url("/own?token=SECRET") + " \"}")});
  // Index 1, because the server still keeps the request of the first start.
  EXPECT_EQ(AwaitRequest(1).path + "?" + AwaitRequest(1).query, "/own?token=SECRET");
}

TEST_F(PcAdapters, ALoginThatIsNotConfirmedFailsOnceAndThenWheneverAsked) {
  const std::string payload = Base64(R"({"uid":"u7","token":"SECRET"})");
  const std::string refusing = fmt::format("http://127.0.0.1:{}", TcpServer::RefusingPort());
  // Rejects in two ways at once, by the outer status and by the cod within data, so that it suits
  // adapters that read either.
  const std::string rejection = R"({"status":403,"message":"banned","data":"{\"cod\":0,\"msg\":\"banned\"}"})";
  service.Serve("/rejects/*", rejection);
  service.Serve("/garbles/*", "<html>SECRET");
  const std::pair<const char*, std::vector<std::string>> launches[] = {{"farnok_pc", {payload}},
                                                                       {"bexil_game_pc", {payload}},
                                                                       {"norvex_game_pc", {"SECRET"}},
                                                                       {"kormel_pc", {"--t=SECRET"}}};

  // The first request may have to wait for the server, and its answer must be a single failure.
  // The purchase adds nothing, and a second request fails at once, without waiting.
  const auto expectOneFailureEach = [&] {
    Run("sdk:AutoLogin()");
    EXPECT_EQ(AwaitAnswer(), "failure");
    Buy("{}");
    Run("sdk:AutoLogin()");
    EXPECT_EQ(Heard(), "failure");
    Stop();
  };
  for (const auto& [edition, arguments] : launches) {
    // Four ways to go wrong: a rejection, a reply that is not JSON, a path the server does not
    // know, and a port that refuses connections.
    for (const std::string& url : {service.Url("/rejects"), service.Url("/garbles"), service.Url("/404"), refusing}) {
      SCOPED_TRACE(edition + (" " + url));
      Edition(edition).channelUrl = url;
      Start(edition, arguments);
      expectOneFailureEach();
    }
  }
  // Four launches are rejected, one for each edition, and the server's message is logged for three
  // of them.
  EXPECT_EQ(log.Count("banned"), 3);

  // From here on the server accepts everything, so the failures must come from the arguments:
  // none, an empty uid, or a blank token.
  service.Serve("/*", "{}");
  for (const auto& [edition, arguments] :
       std::vector<std::pair<const char*, std::vector<std::string>>>{{"farnok_pc", {}},
                                                                     {"farnok_pc", {Base64(R"({"uid":""})")}},
                                                                     {"norvex_game_pc", {}},
                                                                     {"norvex_game_pc", {" "}}}) {
    SCOPED_TRACE(edition);
    // Needed again because the loop above left the refusing address in the row.
    Edition(edition).channelUrl = service.Url();
    Start(edition, arguments);
    expectOneFailureEach();
  }
}

TEST_F(PcAdapters, TheSignedLoginAndPayLinkCarryTheirSigns) {
  const StandInProgram box(Application::dataPath() + "/box client");
  ProjectSettings::Set("PlatformData.boxExe", box.path());
  // The inner object is JSON within a string and has to be parsed a second time.
  service.Serve("/outapi/game_get_login",
                R"({"data":"{\"cod\":1,\"data\":{\"token\":\"SECRET2\",\"uid\":77,\"server_id\":3}}"})");
  Start("norvex_game_pc", {" SECRET1 "});
  Run("sdk:AutoLogin()");
  EXPECT_EQ(AwaitAnswer(), "success");
  // Read the text as SECRET2, 77, 3 and 1116: the token, user id and server from the reply, then
  // the gid.
  EXPECT_EQ(Text("sdk:GetSDKToken() .. sdk:GetUserId() .. sdk:GetMeta('server_id') .. sdk:GetMeta('gid')"),
            "SECRET27731116");

  const ServedRequest login = AwaitRequest();
  // The signed text is gid 1116, token SECRET1 without its spaces, version 1.01, the time and the
  // key, joined without separators. The reference stays valid only while nothing more is added to
  // `secrets`.
  const std::string& sign = secrets.emplace_back(crypto::Md5Hex("1116SECRET11.01" + login.field("time") + "SECRETkey"));
  EXPECT_EQ(login.query, "gid=1116&time=" + login.field("time") + "&sign=" + sign + "&token=SECRET1&v=1.01");
  EXPECT_NEAR(std::stod(login.field("time")), static_cast<double>(DateTime::UnixSeconds()), 60);

  // A price given as a string is refused with a warning that names the field. The server id may be
  // a number or a string.
  Buy(R"({"serverId":3,"itemId":"a","itemName":"b","roleId":1,"roleName":"c","price":"6.5"})");
  EXPECT_TRUE(log.Contains(LogKind::Warning, "\"price\""));
  const std::string now = std::to_string(DateTime::UnixSeconds());
  Buy(R"({"serverId":"3","itemId":"i&1","itemName":"宝石","roleId":9,"roleName":"a \"b\" &c; $HOME","price":6})");
  Await([&] { return box.ran(); });
  // The link arrives as one argument, with '$HOME' and ';' untouched, so no shell has interpreted
  // it. The signed text begins with uid 77, server 3, price 6, item "i&1" and role 9, which gives
  // "7736i&19"; the item goes in unescaped.
  EXPECT_THAT(box.arguments(),
              ElementsAre("zpay://uid=77&gid=1116&sid=3&pid=i%261&pname=宝石&rid=9&rname=a%20%22b%22%20%26c;%20$HOME"
                          "&money=6&mutil=1&time=" +
                          now + "&sign=" + crypto::Md5Hex("7736i&19" + now + "SECRETkey")));
  EXPECT_EQ(Heard(), "");
}

TEST_F(PcAdapters, TheTokenLoginForwardsTheOptionsAndRestartsTheLauncher) {
  const StandInProgram launcher(Application::dataPath() + "/hulvan_main.exe");
  // The request being answered is already in the list, so the first and second get a 503 and the
  // third succeeds.
  service.Route("/client/quarv-token-login", [&](const ServedRequest&) {
    return service.requests().size() < 3
               ? Reply{.status = 503}
               : Reply{.body = R"({"status":"200","data":{"uid":7,"server_id":"s2","sign":"SECRET2"}})"};
  });
  Start("kormel_pc", {"--token=SECRET1", "", "-x=a b&c", "y=2", "--winid=none", "--source=ad=1"});
  // The window is made topmost and released again right away, which raises it without pinning it
  // above others.
  EXPECT_EQ(windows->calls, "top 7 true;top 7 false;front 7;");
  Run("sdk:AutoLogin()");
  // A request before the confirmation fails at once, unlike with farnok_pc, which waits. The
  // adapter still keeps trying by itself.
  EXPECT_EQ(Heard(), "failure");

  Await([&] { return Text("sdk:GetUserId()") == "7"; });
  // Leading dashes are removed and the empty argument is dropped. Just the first '=' separates
  // name and value, so source keeps "ad=1".
  EXPECT_EQ(AwaitRequest(2).method + " " + AwaitRequest(2).query,
            "GET gkey=hulvan&token=SECRET1&x=a%20b%26c&y=2&winid=none&source=ad=1");
  Run("sdk:AutoLogin()");
  EXPECT_EQ(Heard(), "success");
  Buy("not JSON");
  Buy("{}");
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(Text("sdk:GetSdkExtension() .. sdk:GetMeta('sdk_sign') .. sdk:GetMeta('source')"), "s2SECRET2ad=1");

  // The launcher is started when the edition ends, not before.
  EXPECT_FALSE(launcher.ran());
  Stop();
  Await([&] { return launcher.ran(); });
  EXPECT_THAT(launcher.arguments(), ElementsAre(R"({"type":1})"));
}

class LauncherLibraryAdapters : public PcAdapters {
 protected:
  void InstallLibrary(const char* parameters) {
    const std::string library = Application::dataPath() + "/libDravikGameEngine64.so";
    // Copied once, as a test may install the library repeatedly to change its parameters.
    if (!files::Exists(library)) files::Copy(KELT_LAUNCHER_STAND_IN, library);
    setenv("LAUNCHER_CALLS", callsFile.c_str(), 1);
    parameters ? setenv("LAUNCHER_PARAMETERS", parameters, 1) : unsetenv("LAUNCHER_PARAMETERS");
  }

  const std::string callsFile = Application::dataPath() + "/calls";
};

TEST_F(LauncherLibraryAdapters, TheLibraryGivesTheAccountAndTakesThePurchase) {
  // Spaces around names and values are ignored, and the sign keeps the '=' characters at its end.
  InstallLibrary(" uid = u7 & skey=12 &sign= SECRET== ");
  // The loopback address and the interface without addresses are passed over, so the reports carry
  // 10.0.0.2.
  Device::SetNetworkInterfaces({{.kind = NetworkInterface::Kind::Loopback, .ipv4Addresses = {"127.0.0.1"}},
                                {},
                                {.ipv4Addresses = {"10.0.0.2"}}});
  Start("adravik_pc_grusk");
  Run("sdk:AutoLogin()");
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(Text("sdk:GetSdkExtension() .. sdk:GetMeta('uid')"), "SECRET==u7");
  Buy(R"({"price":6,"roleId":9,"itemId":"gem","cpOrderId":"o1","extension":"SECRET2"})");
  // The server is written as S12, an 'S' before the skey of 12. The rest of the purchase follows
  // the order's fields.
  EXPECT_EQ(files::ReadText(callsFile), "init gruskwan 2 7\npay u7 S12 6 9 gem o1 SECRET2\n");

  // Type 4 sends no report, so the first request the server sees is the one for type 3.
  Run(R"(role = '{"roleID":9,"roleLevel":30,"careerId":2,"roleName":"A 龙&=#%"}' sdk:SubmitExtraData(role, 4))");
  const std::string common = "&gname=gruskwan&gid=2002&sid=S12&oldsid=S12&user=u7&roleid=9&dept=38&time=[0-9]{10}";
  Run("sdk:SubmitExtraData(role, 3)");
  EXPECT_THAT(AwaitRequest(0).query, MatchesRegex("interface=login" + common + "&level=30&ip=10.0.0.2&map_id=0"));
  Run("sdk:SubmitExtraData(role, 2)");
  EXPECT_THAT(AwaitRequest(1).query, MatchesRegex("interface=create_role" + common +
                                                  R"(&rolename=A\\u0020\\u9f99%26%3D%23%25&channel=115)"
                                                  "&poster=0&site=0&ip=10.0.0.2&prof=2"));
  EXPECT_EQ(AwaitRequest(1).method + " " + AwaitRequest(1).path, "POST /t/gameinfo/log");
  // Started without -parentHWND, so no window is touched.
  EXPECT_EQ(windows->calls, "");

  Run("sdk:SwitchLogin()");
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(LauncherLibraryAdapters, AHostedWindowIsFittedOnTheFifthFrameAfterTheLauncherOpens) {
  InstallLibrary("uid=u7&skey=12&sign=SECRET");
  // A height of 2 stands for a launcher that has not opened yet; ten frames pass without a move.
  windows->launcher = {0, 0, 800, 2};
  Start("adravik_pc", {"-parentHWND=1"});
  Step(10);
  windows->launcher = {100, 50, 900, 650};
  Step(4);
  // Four frames after the launcher has its real size there is a repaint but still no move.
  EXPECT_EQ(windows->calls, "repaint 9;");
  Step(10);
  // The size is the difference of the edges, 900 - 100 by 650 - 50, and the position is 0,0 and
  // not the launcher's 100,50. Ten more frames bring one move, not one per frame.
  EXPECT_EQ(windows->calls, "repaint 9;move 7 to 0,0 800x600;");

  windows->launcher = {0, 0, 640, 480};
  // Scripts can ask for another fit once the launcher has changed its size.
  Run("sdk:CallStringMethod('', 'UpdateWindows', '')");
  EXPECT_THAT(windows->calls, testing::EndsWith("800x600;move 7 to 0,0 640x480;"));
}

TEST_F(LauncherLibraryAdapters, WithoutASoundLauncherTheLoginFails) {
  const auto expectFailure = [&](const char* logged) {
    Start("adravik_pc");
    Run("sdk:AutoLogin() sdk:SubmitExtraData('{}', 3)");
    Buy("{}");
    // One failure for the login; the role data and the purchase stay silent.
    EXPECT_EQ(Heard(), "failure") << logged;
    EXPECT_EQ(log.Count(logged), 1) << logged;
    Stop();
  };
  // Has to run before the first InstallLibrary, which leaves the file in place.
  expectFailure("Cannot load the launcher library");
  // Null and empty fail at different steps of the library. The last two hand out parameters, but
  // one lacks a value and the other repeats a name.
  for (const auto& [parameters, logged] :
       std::vector<std::pair<const char*, const char*>>{{nullptr, "GameEngine_GetInterface_f  Fail!!!"},
                                                        {"", "IGetGameParam_f  Fail!!!"},
                                                        {"sign=SECRET&oops", "has no value"},
                                                        {"sign=SECRET&sign=SECRET", "given twice"}}) {
    InstallLibrary(parameters);
    expectFailure(logged);
  }
  // Window 5 belongs to another process, so none of ours can be found.
  windows->windows = {5};
  expectFailure("Lost Game Window !!!");
}

TEST_F(PcAdapters, TheChannelClientGetsPurchasesAndTheExitOverItsSocket) {
  WebSocketServer client;
  service.Serve("/webgame/report/", "counted");
  ProjectSettings::Set("PlatformData.reportUserIp", "10.0.0.1");
  ProjectSettings::Set("PlatformData.reportServerIp", "10.0.0.2");
  // The program's path contains "id=1" and the key below "port-id=1". Neither may be taken for the
  // id or the port.
  program = "C:/Support/id=1/kelt";
  Start("varnesk_pc", {"port=" + std::to_string(client.port()), "id=龙7", "key=SECRETport-id=1", "pfkey=SECRET2"});
  Run("sdk:AutoLogin()");
  EXPECT_EQ(Heard(), "success");
  EXPECT_EQ(Text("sdk:GetUserId() .. sdk:GetSDKToken() .. sdk:GetSdkExtension()"), "龙7SECRETport-id=1SECRET2");

  Await([&] { return !client.peers().empty(); });
  EXPECT_EQ(text::PercentDecode(client.peers()[0].path()), "/websocket/龙7");
  // The message must show up in the log without its openkey, which the search for secrets at the
  // end confirms.
  client.peers()[0].SendText(R"({"cmd":"hello","openkey":"SECRET"})");
  Await([&] { return log.Contains("hello"); });
  // This order has no callbackUrl and is not sent: the client receives a single purchase below.
  Buy(R"({"sanbox":1})");
  Buy(R"({"callbackUrl":"/v1/a b?c=龙","sanbox":1})");
  Run("sdk.sdkParent:reqCommonMsg('你好') sdk:SubmitExtraData('', 4) sdk:SubmitExtraData('', 3)");
  Await([&] { return log.Contains("counted"); });

  // No frame follows.
  FrameLoop::Quit();
  // Stops the test here if the number differs, because both reports are read by index next.
  ASSERT_EQ(service.requests().size(), 2u);
  for (const auto& [report, action] : {std::pair{service.requests()[0], 11}, {service.requests()[1], 9}}) {
    // The time is taken from the report itself, as the test cannot know it. It must agree with the
    // seq_id, which is its MD5, and with action_time.
    const std::string time = Json::Parse(report.body)["title"]["timestamp"].AsString();
    EXPECT_THAT(
        report.body,
        MatchesRegex(fmt::format(
            R"(\{{"title":\{{"app_id":"102034500","seq_id":"{}","timestamp":"{}"\}},"data":\[\{{"log_name":)"
            R"("log_common","log_fields":"dtEventTime=[0-9/]+ [0-9:]+ [AP]M&iversion=1.0.0&appid=102034500&)"
            R"(userip=10.0.0.1&svrip=10.0.0.2&action_time={}&domain=10&optype=5&actionid={}&opopenid=龙7"\}}\]\}})",
            crypto::Md5Hex(time), time, time, action)));
    // The signature covers the exact body followed by the key, and is itself a secret that must
    // not be logged.
    EXPECT_EQ(report.header("signature"), secrets.emplace_back(crypto::Md5Hex(report.body + "SECRETkey")));
    EXPECT_EQ(report.header("content-type") + " " + report.header("version"), "application/json 1.0");
  }

  Await([&] { return !client.closeCodes().empty(); });
  // The callback is form-encoded: '/' becomes %2F, the space '+', and the Chinese character its
  // three UTF-8 bytes. The order's sanbox of 1 is sent as the string "1".
  const std::string pay =
      R"({"cmd":"pay","param":"{\"action\":\"buy\",\"appid\":\"102034500\",\"goodstokenurl\":)"
      R"(\"%2Fv1%2Fa+b%3Fc%3D%E9%BE%99\",\"openid\":\"龙7\",\"openkey\":\"SECRETport-id=1\",\"sandbox\":\"1\"}"})";
  // The messages keep the order in which they were asked for, and the exit is the last one before
  // the close.
  EXPECT_THAT(client.messages(), ElementsAre(WebSocketMessage{pay, true}, WebSocketMessage{"你好", true},
                                             WebSocketMessage{R"({"cmd":"game_exit"})", true}));
  // 1000 is the code of a normal closure in the WebSocket protocol.
  EXPECT_THAT(client.closeCodes(), ElementsAre(1000));
}

TEST_F(PcAdapters, WithoutTheChannelClientTheLoginDependsOnlyOnTheAccount) {
  const std::string refusing = "port=" + std::to_string(TcpServer::RefusingPort());
  const auto login = [&](std::vector<std::string> arguments) {
    Start("varnesk_pc", std::move(arguments));
    // An order with an empty callback, placed before the login, must add nothing to what is heard.
    Buy(R"({"callbackUrl":"","sanbox":1})");
    Run("sdk:AutoLogin()");
    const std::string result = Heard() + " " + Text("sdk:GetUserId()");
    Stop();
    return result;
  };
  EXPECT_EQ(login({refusing}), "failure ");
  // An id with just a pfkey is not enough: the login needs the key, though the user id is already
  // known.
  EXPECT_EQ(login({refusing, "id=7", "pfkey=SECRET"}), "failure 7");
  // What stands before and after "id=" is joined, so openid=7 gives the user id open7.
  EXPECT_EQ(login({refusing, "openid=7", "key=SECRET"}), "success open7");
  // 65536 is one above the highest port. That is logged, and the login succeeds regardless.
  EXPECT_EQ(login({"id=7", "key=SECRET", "port=65536"}), "success 7");
  EXPECT_TRUE(log.Contains("names no port"));

  // Set last because the row is shared: with these defaults the first login above would have
  // succeeded too.
  Edition("varnesk_pc").defaultOpenId = "guest";
  Edition("varnesk_pc").defaultOpenKey = "SECRET";
  EXPECT_EQ(login({refusing}), "success guest");
}

}  // namespace
}  // namespace kelt::test
