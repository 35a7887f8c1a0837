// What a channel's SDK and a PC launcher hand the client: the SDK's "name::content" messages, and the launch payload.

#include "app/client.h"
#include "app/game_config.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/application.h"
#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/reflect/class.h"
#include "platform/web/http.h"
#include "platform/world/frame_loop.h"
#include "platform/world/scene_object.h"
#include "sdk/adapters/pc/launch_data.h"
#include "sdk/platform_data_all.h"
#include "sdk/sdk_helper.h"

namespace kelt::fuzz {

namespace {

// The seeds pick these by position: 0 is "loginSuccess", 7 "msgtolua", 9 "MSG_SEND_TO_SERVER" and
// 11 "msg_common::assetpack". A name inserted before those would change what the seeds mean.
constexpr std::string_view kNames[] = {"loginSuccess",    "loginFail",          "loginCancel", "loginOut",
                                       "onSwitchAccount", "onSdkExit",          "msg_common",  "msgtolua",
                                       "stopGameUpdate",  "MSG_SEND_TO_SERVER", "MSG_SDK",     "msg_common::assetpack",
                                       "bindSuccess"};

void Message(FuzzInput& input) {
  std::string message(kNames[input.Pick(std::size(kNames))]);
  // No "::" is added here. The input has to bring it, so names that run straight into other text
  // are tried as well.
  message += AsText(input.Rest());
  SDKHelper::instance()->OnMessage(message);
  // Lets work that the message put off until the next frame run within the same input.
  FrameLoop::Step();
}

void LaunchPayload(FuzzInput& input) {
  const PayloadForm form = input.Byte() % 2 ? PayloadForm::Escaped : PayloadForm::Plain;
  const std::string payload(AsText(input.Rest()));
  // The payload travels as a command-line argument, so the application is configured again for
  // each input. The two folders must stay those of ConfigureApplication, which RequireConfined
  // expects.
  Application::Configure({.platform = Platform::Windows,
                          .dataPath = paths::Join(WorkFolder(), "app"),
                          .persistentDataPath = paths::Join(WorkFolder(), "data"),
                          .arguments = {"kelt", payload}});
  const Json launch = ReadLaunchPayload(form);
  (void)MemberText(launch, "token");
  (void)EscapeField(MemberText(launch, "uid"));
  (void)EscapeLaunchValue(payload);
  (void)WithoutQuery(payload);
}

}  // namespace

void Setup() {
  ConfigureApplication();
  InstallClient();
  const Ref<SceneObject> driver = SceneObject::Create("Driver");
  // The object stays inactive until the fields are filled in, so GameConfig is never active with
  // only its defaults.
  driver->SetActive(false);
  const Ref<GameConfig> config = driver->AddComponent<GameConfig>();
  config->platformTag = PlatformDataAll::Resolve(reflect::ParseEnum<PlatformDataEnum>("yotrTest").value())->id;
  config->useXXtea = config->useChangeName = config->useChangeSize = false;
  driver->SetActive(true);
  // Message reaches this component through SDKHelper::instance(), so it has to exist before the
  // first input.
  driver->AddComponent<SDKHelper>();
  FrameLoop::Step();
}

void Run(FuzzInput& input) {
  // An even first byte sends a message and an odd one reads a launch payload, which has a second
  // byte of its own for the form.
  if (input.Byte() % 2 == 0) {
    Message(input);
  } else {
    LaunchPayload(input);
  }
  RequireConfined({});
}

std::vector<Bytes> MakeSeeds() {
  // Goes in behind selector 1 and a zero byte, so it is read in the Plain form.
  const std::string launch = crypto::ToBase64(AsBytes(R"({"token":"abc","uid":"42","server":"s1"})"));
  return {SeedBuilder(0).Byte(0).Raw("::more::parts").Build(),
          SeedBuilder(0)
              .Byte(11)
              .Raw(R"(::{"status_name":"DOWNLOADING","name":"p","bytesDownloaded":"5","totalBytesToDownload":"9"})")
              .Build(),
          SeedBuilder(0).Byte(9).Raw(R"(::login::{"a":1,"b":"c"})").Build(),
          SeedBuilder(0).Byte(7).Raw("::MSG_update_unpack::SUCC::").Build(),
          SeedBuilder(1).Byte(0).Raw(launch).Build()};
}

}  // namespace kelt::fuzz
