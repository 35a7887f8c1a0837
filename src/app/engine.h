#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/interfaces.h"
#include "platform/base/bytes.h"
#include "platform/base/event.h"
#include "platform/gui/immediate_gui.h"
#include "platform/world/component.h"

namespace kelt {

class HttpLoader;
class LogPanel;
class WebForm;
class WebRequest;

/// The application's driver. It starts the launcher, hands over to the scripts when the update is through, steps the
/// framework every frame and restarts the scripts on request.
class Engine final : public Component, public ImmediateGuiHandler {
 public:
  using Action = std::function<void()>;
  /// The status is 1 for success, and 0 after the third failure, with that one's error.
  using TextCallback = std::function<void(int status, const std::string& result, const std::string& error)>;
  using FileCallback = std::function<void(int status, const std::optional<Bytes>& result, const std::string& error)>;
  using ProgressCallback = std::function<void(float progress)>;

  /// The values of `flg`.
  static constexpr int kIdle = 0;
  static constexpr int kClearRequested = 1;
  static constexpr int kStartRequested = 2;

  static const Ref<Engine>& instance();
  static bool Exists() { return static_cast<bool>(instance()); }
  static bool isQuitting();

  // Kept for the scripts.
  static inline bool isWeChat = false;
  static inline bool isShowingExitPanel = false;
  static inline bool isFirstLogin = true;
  std::string remote_versionData;

  // Starting and restarting.

  /// The launcher calls this when the update is through.
  void StartUp();
  /// Starts the scripts, unless they are running.
  void InitGame();
  /// The next frame clears the game, and the one after starts it again. Lost before the first `InitGame`.
  void ReStartGame(bool isSwitchAccount);
  /// Ends the scripts. With `kStartRequested` they start again in the next frame.
  void ClearGame(int nextState);
  /// The same at the next frame step: what a script gets, since it must not end beneath itself.
  void ClearGameLater(int nextState) { deferredClear_ = nextState; }

  /// While set, the network is checked every two seconds, and the update starts again once it is there.
  bool isNeedCheckNet = false;
  bool CheckIsCheckNetNotMax() const;

  // Work for the main thread.

  /// From any thread: the driver's next frame step runs the action, or starts the task.
  static void Enqueue(Action action);
  static void Enqueue(Task task);
  /// No frames: at once.
  void DoAfterFrame(int frames, Action action) { StartTask(_DoAfterFrame(frames, std::move(action))); }
  void DoAfterTime(float seconds, Action action) { StartTask(_DoAfterTime(seconds, std::move(action))); }
  void DoAfter(int frames, Action action) { DoAfterFrame(frames, std::move(action)); }
  void DoAfter(float seconds, Action action) { DoAfterTime(seconds, std::move(action)); }
  static Task _DoAfterFrame(int frames, Action action);
  static Task _DoAfterTime(float seconds, Action action);
  /// Stepped every frame, right after the ticks.
  static void AddTickObject(const std::shared_ptr<ITickObject>& object);
  static void RemoveTickObject(const std::shared_ptr<ITickObject>& object);

  // Requests. Connection and protocol errors are tried three times, and the callback comes exactly once.
  // They time out after WebRequest's default silence, or after a positive `silenceLimit`, and a reply kept in memory is
  // refused past WebRequest's default limit, or past a positive `replyLimit`.

  /// A GET, or with a form, which is copied, a POST.
  void StartRequestText(std::string url, TextCallback completeCallback, const WebForm* form = nullptr,
                        ProgressCallback onProgress = {}, float silenceLimit = 0, int64_t replyLimit = 0);
  void StartRequestFile(std::string url, FileCallback completeCallback, ProgressCallback onProgress = {},
                        float silenceLimit = 0, int64_t replyLimit = 0);
  /// A GET whose body streams to `path`, which it replaces only when whole, so it has no limit but the disk's. The
  /// callback gets the last attempt; one that could not write the file failed with a data error, and was not tried
  /// again.
  void StartRequestToFile(std::string url, std::string path, std::function<void(const WebRequest&)> completeCallback,
                          ProgressCallback onProgress = {}, float silenceLimit = 0);
  void downloadPicture(const std::string& url, const std::string& imgType, const std::string& savePath,
                       std::function<void(std::shared_ptr<WebRequest>)> complete);
  HttpLoader& httpLoader();

  // The error log, which gathers the engine's errors and exceptions from `StartUp` on.

  /// These four are safe on any thread.
  static void AddContentToErrorLog(std::string_view text);
  static std::string GetLogError();
  static void SetLogError(std::string text);
  static void ClearLogError() { SetLogError({}); }
  /// Raised with each captured entry.
  static Event<const std::string&>& logCallBack();
  /// Draws the last captured entry on screen.
  static inline bool isShowGUILog = false;
  void ShowLogPanel();
  Ref<LogPanel> _logPanel;

  // Pausing and quitting.

  /// `key` names the listener for removing it: usually the address of its owner.
  void AddPauseDelegate(const void* key, Action listener) { _pauseDelegate.Add(key, std::move(listener)); }
  void AddResumeDelegate(const void* key, Action listener) { _resumeDelegate.Add(key, std::move(listener)); }
  void RemovePauseDelegate(const void* key) { _pauseDelegate.Remove(key); }
  void RemoveResumeDelegate(const void* key) { _resumeDelegate.Remove(key); }
  Event<> _pauseDelegate;
  Event<> _resumeDelegate;

  /// The scripts' callback, which comes before those listeners.
  void SetPauseCallback(std::function<void(bool paused)> callback) { _appPauseCallback = std::move(callback); }
  /// These two are only stored.
  void SetQuitCallback(Action callback) { _AppQuitCallback = std::move(callback); }
  void SetFocusCallback(std::function<void(bool focused)> callback) { _AppFocusCallback = std::move(callback); }
  // Scripts and channel adapters call these two; no platform needs them.
  void RemoveQuitWait() {}
  void AddQuitAction(const Action& /*action*/) {}
  void RemoveQuitAction();

 private:
  friend void DescribeEngine(reflect::Registry& types);

  static constexpr float kNetCheckInterval = 2;

  int creationOrder() const override { return -200; }
  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void OnGUI() override;

  void OnAppConfigCom(bool success);
  void RunQueuedWork();
  void StepRestart();
  void StepTickObjects();
  void CheckNetwork();
  void CaptureErrors();
  void StopCapturingErrors();

  int flg = kIdle;
  bool _updateByFlg = false;
  bool _isSwitchAccount = false;
  std::optional<int> deferredClear_;
  bool startedUp_ = false;
  bool logPanelLoading_ = false;
  float _delayCheckNetTime = kNetCheckInterval;
  int _checkNetErrorNetCount = 0;
  int _maxCheckNetErrorNetCount = 10;
  /// The last captured entry.
  std::string tempStrBuilder;
  std::shared_ptr<HttpLoader> m_httpLoader;
  std::function<void(bool)> _appPauseCallback;
  std::function<void(bool)> _AppFocusCallback;
  Action _AppQuitCallback;
};

}  // namespace kelt
