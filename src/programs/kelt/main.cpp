#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/client.h"
#include "app/game_config.h"
#include "app/unattended.h"
#include "platform/base/error.h"
#include "platform/gfx/screen.h"
#include "platform/host/window.h"
#include "platform/reflect/settings.h"
#include "platform/world/content/package.h"
#include "platform/world/content/scenes.h"
#include "platform/world/frame_loop.h"
#include "programs/kelt/options.h"
#include "sdk/platform_data.h"

namespace kelt {
namespace {

using Clock = std::chrono::steady_clock;

void OpenWindow() {
  try {
    Window::Open("Kelt");
  } catch (const Error& error) {
    Fail("{}; without a display, give --headless", error.what());
  }
}

void Start(ClientOptions& options) {
  const Package::Manifest& manifest = Package::Open(options.application.dataPath);
  if (manifest.firstScene.empty()) Fail("the project names no first scene");
  options.application.version = manifest.version;
  Application::Configure(options.application);
  InstallClient();

  ProjectSettings::SetAll(manifest.settings);
  for (const std::string& setting : options.settings) ProjectSettings::SetFromText(setting);
  if (options.size) Screen::SetResolution(options.size->width, options.size->height);
  if (!options.application.headless) OpenWindow();

  for (const int signal : {SIGTERM, SIGINT}) std::signal(signal, [](int) { Application::Quit(); });
  if (!Scenes::Load(manifest.firstScene)) Fail("the first scene, {}, cannot be loaded", manifest.firstScene);
  if (const Ref<GameConfig>& config = GameConfig::instance()) config->platformData().RequireAddresses();
}

// The target rate where one is set. A window never draws more pictures than its display can show, from the first
// frame, so that a still launcher does not keep the processor busy. Headless runs keep to the target rate alone.
int FramesPerSecond() {
  const int target = Application::targetFrameRate();
  if (!Window::isOpen()) return target;
  const int display = Window::refreshRate();
  return target > 0 ? std::min(target, display) : display;
}

void RunFrames(std::optional<int> limit) {
  Clock::time_point due = Clock::now();
  for (int64_t frame = 0; !Application::quitRequested() && frame != limit; ++frame) {
    std::this_thread::sleep_until(due);
    FrameLoop::Step();
    // After a long frame the rhythm starts afresh, rather than hurrying to catch up.
    const int rate = FramesPerSecond();
    if (rate > 0) due = std::max(due + Clock::duration(std::chrono::seconds(1)) / rate, Clock::now());
  }
}

// Pictures, meshes and bundle files are decoded into large buffers that live only until they reach the GPU or the
// objects made from them. Left to itself, the C allocator raises the size from which it maps such a block on its own
// to the largest one freed so far, and then serves them from the heap, where the gaps they leave stay resident among
// long-lived objects: every map switch would move a long session's memory up or down by megabytes. A fixed threshold
// hands each large block back to the system as soon as it is freed.
void ReturnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int Run(int argc, char** argv) {
  ReturnLargeBlocksWhenFreed();
  std::signal(SIGPIPE, SIG_IGN);
  std::optional<ClientOptions> options = ClientOptions::Parse(argc, argv);
  if (!options) return 0;
  if (options->unattended) Unattended::Watch();
  Start(*options);
  RunFrames(options->frames);
  const bool saved = options->screenshot.empty() || Guarded([&] { Screen::SaveScreenshot(options->screenshot); });
  FrameLoop::Quit();
  if (const std::optional<std::string> reason = Unattended::reason()) fmt::print(stderr, "kelt: {}\n", *reason);
  return saved ? Application::exitCode() : 1;
}

}  // namespace
}  // namespace kelt

int main(int argc, char** argv) {
  try {
    return kelt::Run(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "kelt: {}\n", error.what());
    return 1;
  }
}
