#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/network_reachability.h"

namespace kelt {

template <class... Args>
class Event;

/// What the client behaves as.
enum class Platform { Windows, Android, Ios, Web, Editor };

/// How much of a frame asynchronous loading may take.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

/// The running application: where its files are, how it was started, and whether it should go on. Facts may be read on
/// any thread; the events belong to the main thread.
class Application {
 public:
  struct Options {
    Platform platform = Platform::Windows;
    std::string dataPath;
    std::string persistentDataPath;
    std::string version = "1.0.0";
    /// The program's own name first.
    std::vector<std::string> arguments;
    bool headless = true;
  };

  /// Values of `sleepTimeout` beside a number of seconds.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepTimeout = -2;

  /// Call before any other thread starts. Makes the folders absolute, and creates the persistent and temporary ones;
  /// where they cannot be made, it logs why and goes on.
  static void Configure(Options options);
  /// Creates the persistent and temporary folders where they are missing. Gives an empty text, or why they cannot be
  /// made, as on a full or read-only disk.
  static std::string PrepareFolders();

  static Platform platform();
  static bool isEditor();
  static bool isMobilePlatform();
  static bool isHeadless();
  static bool isDebugBuild();
  static bool IsMainThread();

  static const std::string& engineVersion();
  static const std::string& version();
  static const std::vector<std::string>& arguments();
  /// The arguments joined by blanks; one that holds a blank stands in double quotes.
  static std::string commandLine();

  /// None of the folders ends in "/".
  static const std::string& dataPath();
  static const std::string& persistentDataPath();
  static const std::string& temporaryCachePath();
  /// The packaged files, as the platform names them: the data path and "!/assets" on Android, "/Raw" on iOS, and
  /// "/StreamingAssets" elsewhere. Everything in files.h understands all three.
  static const std::string& streamingAssetsPath();

  /// Zero or less: no limit.
  static int targetFrameRate();
  static void SetTargetFrameRate(int rate);
  /// As the machine's interfaces say (see NetworkReachability), unless a script or a test has set it.
  static Reachability reachability();
  static void SetReachability(Reachability reachability);
  static int sleepTimeout();
  static void SetSleepTimeout(int seconds);
  static LoadingPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(LoadingPriority priority);
  static bool runInBackground();
  static void SetRunInBackground(bool run);

  /// Raises `urlOpened` and, unless headless, shows an http, https or mailto address in the user's own program.
  static void OpenUrl(const std::string& url);
  static Event<const std::string&>& urlOpened();

  /// Asks the frame loop to stop after this frame. The first code holds. Safe on any thread and in a signal handler.
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();
  /// Withdraws the request.
  static void CancelQuit();

  /// The setters raise their event when the state changes.
  static bool isPaused();
  static void SetPaused(bool paused);
  static Event<bool>& pauseChanged();
  static bool isFocused();
  static void SetFocused(bool focused);
  static Event<bool>& focusChanged();
};

}  // namespace kelt
