/*
 * Keeps process-wide state behind static functions: start-up facts in a Setup that Configure
 * fills, and settings that may change while running in atomics. The Setup has no lock and its
 * getters return references into it, so Configure has to finish before other threads read them.
 * Quit merely records an exit code for quitRequested and exitCode to report, while pause and focus
 * changes raise their events on the calling thread.
 */
#include "platform/base/application.h"

#include <unistd.h>

#include <atomic>

#include "platform/base/error.h"
#include "platform/base/event.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/process.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

struct Setup {
  Application::Options options;
  std::string streamingAssetsPath;
  std::string temporaryCachePath;
  std::string engineVersion = KELT_VERSION;
};

// Never destroyed: workers may still read it while the process ends.
Setup& TheSetup() {
  static auto* setup = new Setup;
  return *setup;
}

// Lies outside the range of an int, so that any exit code, 0 and -1 included, can be told from no
// request.
constexpr int64_t kNoQuit = INT64_MIN;

struct {
  std::atomic<int> targetFrameRate = -1;
  /// -1 until a script or a test sets it.
  std::atomic<int> reachability = -1;
  std::atomic<int> sleepTimeout = Application::kSystemSleepTimeout;
  std::atomic<LoadingPriority> loadingPriority = LoadingPriority::BelowNormal;
  std::atomic<bool> runInBackground = true;
  std::atomic<bool> paused = false;
  std::atomic<bool> focused = true;
  std::atomic<int64_t> quitCode = kNoQuit;
} state;

std::string_view PackageFolderName(Platform platform) {
  if (platform == Platform::Android) return "!/assets";
  return platform == Platform::Ios ? "/Raw" : "/StreamingAssets";
}

// Any other scheme could start a local program.
bool IsForTheBrowser(std::string_view url) {
  const std::string lower = text::ToLower(url);
  return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

}  // namespace

void Application::Configure(Options options) {
  Setup& setup = TheSetup();
  if (!options.dataPath.empty()) options.dataPath = paths::Absolute(options.dataPath);
  // Built from the path that was just made absolute: "/srv/game" gives "/srv/game/StreamingAssets"
  // on Windows and "/srv/game!/assets" on Android.
  setup.streamingAssetsPath = options.dataPath + std::string(PackageFolderName(options.platform));
  setup.temporaryCachePath.clear();
  // Without a persistent path the temporary one stays empty too, and then PrepareFolders does
  // nothing and the clean-up at the end is skipped.
  if (!options.persistentDataPath.empty()) {
    options.persistentDataPath = paths::Absolute(options.persistentDataPath);
    setup.temporaryCachePath = paths::Join(options.persistentDataPath, "tmp");
  }
  // Moved only after the derived paths have been taken from the options, and before the clean-up,
  // which reads the persistent path back from the setup.
  setup.options = std::move(options);
  // A full or read-only disk is for the player to mend, so the start goes on, to tell them in the window.
  if (const std::string problem = PrepareFolders(); !problem.empty()) Log::Error("{}", problem);
  // What a killed run was writing would otherwise stay for ever.
  if (!persistentDataPath().empty()) files::RemoveAbandonedTemporaries(persistentDataPath(), files::Depth::Recursive);
}

std::string Application::PrepareFolders() {
  if (temporaryCachePath().empty()) return {};
  try {
    // The temporary folder lies inside the persistent one, so this one request covers both.
    files::CreateFolder(temporaryCachePath());
  } catch (const Error& error) {
    return error.what();
  }
  return {};
}

Platform Application::platform() { return TheSetup().options.platform; }
bool Application::isEditor() { return platform() == Platform::Editor; }
bool Application::isMobilePlatform() { return platform() == Platform::Android || platform() == Platform::Ios; }
bool Application::isHeadless() { return TheSetup().options.headless; }
bool Application::isDebugBuild() { return isEditor(); }

bool Application::IsMainThread() {
  // On Linux the main thread's id equals the process id. The answer is kept per thread, so later
  // calls on that thread make no system calls.
  thread_local const bool isMain = gettid() == getpid();
  return isMain;
}

const std::string& Application::engineVersion() { return TheSetup().engineVersion; }
const std::string& Application::version() { return TheSetup().options.version; }
const std::vector<std::string>& Application::arguments() { return TheSetup().options.arguments; }

std::string Application::commandLine() {
  std::vector<std::string> words = arguments();
  for (std::string& word : words) {
    // An empty word is quoted as well, or it would vanish between the blanks: the words play, an
    // empty one and my map become play "" "my map".
    if (word.empty() || text::Contains(word, ' ')) word = '"' + word + '"';
  }
  return text::Join(words, " ");
}

const std::string& Application::dataPath() { return TheSetup().options.dataPath; }
const std::string& Application::persistentDataPath() { return TheSetup().options.persistentDataPath; }
const std::string& Application::temporaryCachePath() { return TheSetup().temporaryCachePath; }
const std::string& Application::streamingAssetsPath() { return TheSetup().streamingAssetsPath; }

int Application::targetFrameRate() { return state.targetFrameRate; }
void Application::SetTargetFrameRate(int rate) { state.targetFrameRate = rate; }
Reachability Application::reachability() {
  // Read once into a local, so that a change by another thread between the test and the cast
  // cannot let -1 through as a Reachability.
  const int set = state.reachability;
  return set < 0 ? NetworkReachability::Current() : static_cast<Reachability>(set);
}
void Application::SetReachability(Reachability reachability) { state.reachability = static_cast<int>(reachability); }
int Application::sleepTimeout() { return state.sleepTimeout; }
void Application::SetSleepTimeout(int seconds) { state.sleepTimeout = seconds; }
LoadingPriority Application::backgroundLoadingPriority() { return state.loadingPriority; }
void Application::SetBackgroundLoadingPriority(LoadingPriority priority) { state.loadingPriority = priority; }
bool Application::runInBackground() { return state.runInBackground; }
void Application::SetRunInBackground(bool run) { state.runInBackground = run; }

void Application::OpenUrl(const std::string& url) {
  // Listeners hear of each address, even one that is then refused or that a headless run does not
  // show.
  urlOpened()(url);
  if (isHeadless()) return;
  if (!IsForTheBrowser(url)) return Log::Warning("Not opening {}: it is no web or mail address", url);
  Guarded([&] { process::StartDetached({"xdg-open", {url}}); });
}

Event<const std::string&>& Application::urlOpened() {
  static Event<const std::string&> event;
  return event;
}

void Application::Quit(int exitCode) {
  int64_t none = kNoQuit;
  // Succeeds only while no code is stored: after Quit(3), a Quit(0) changes nothing and the exit
  // code stays 3. Test and store are one atomic step, so two racing threads cannot both set it.
  state.quitCode.compare_exchange_strong(none, exitCode);
}

bool Application::quitRequested() { return state.quitCode != kNoQuit; }

int Application::exitCode() {
  // Loaded once, so that a CancelQuit between the test and the cast cannot turn the marker for no
  // request into an exit code.
  const int64_t code = state.quitCode;
  return code == kNoQuit ? 0 : static_cast<int>(code);
}

void Application::CancelQuit() { state.quitCode = kNoQuit; }

bool Application::isPaused() { return state.paused; }

void Application::SetPaused(bool paused) {
  // The exchange stores the new state and yields the old one in a single step, so when two threads
  // set the same new state only one raises the event. Storing first also means that a listener
  // asking isPaused() gets the new value.
  if (state.paused.exchange(paused) != paused) pauseChanged()(paused);
}

Event<bool>& Application::pauseChanged() {
  static Event<bool> event;
  return event;
}

bool Application::isFocused() { return state.focused; }

void Application::SetFocused(bool focused) {
  // The state starts as true, so a first SetFocused(true) raises nothing, while SetFocused(false)
  // does.
  if (state.focused.exchange(focused) != focused) focusChanged()(focused);
}

Event<bool>& Application::focusChanged() {
  static Event<bool> event;
  return event;
}

}  // namespace kelt
