#include <mutex>

#include "app/engine.h"
#include "app/logger.h"
#include "assets/resourcer.h"
#include "platform/world/scene_object.h"
#include "ui/scene.h"
#include "update/log_panel.h"

namespace kelt {
namespace {

struct ErrorLog {
  std::mutex mutex;
  std::string strBuilder;
};

// Never destroyed: network threads may still append while the process ends.
ErrorLog& errorLog() {
  static auto* const log = new ErrorLog;
  return *log;
}

void Append(std::string_view entry) {
  const std::lock_guard lock(errorLog().mutex);
  errorLog().strBuilder += entry;
}

}  // namespace

void Engine::AddContentToErrorLog(std::string_view text) {
  Append(fmt::format("{} {}\n", Logger::getTimestamp(), text));
}

std::string Engine::GetLogError() {
  const std::lock_guard lock(errorLog().mutex);
  return errorLog().strBuilder;
}

void Engine::SetLogError(std::string text) {
  const std::lock_guard lock(errorLog().mutex);
  errorLog().strBuilder = std::move(text);
}

Event<const std::string&>& Engine::logCallBack() {
  static Event<const std::string&> event;
  return event;
}

void Engine::CaptureErrors() {
  Log::messageLogged().Add(this, Bind(this, [](Engine& self, const LogMessage& message) {
                             if (message.kind != LogKind::Error && message.kind != LogKind::Exception) return;
                             const char* const gap = message.stack.empty() ? "" : "\n";
                             self.tempStrBuilder = message.text + gap + message.stack + "\n";
                             logCallBack()(self.tempStrBuilder);
                             Append(self.tempStrBuilder);
                           }));
}

void Engine::StopCapturingErrors() {
  Log::messageLogged().Remove(this);
  ClearLogError();
}

void Engine::OnGUI() {
  if (isShowGUILog && !tempStrBuilder.empty()) ImmediateGui::Label({100, 100, 600, 400}, tempStrBuilder);
}

void Engine::ShowLogPanel() {
  if (_logPanel || logPanelLoading_) return;
  const Ref<Transform> layer = Scene::instance()->uiLayer2D();
  logPanelLoading_ = true;
  Resourcer::GetAsync("MAIN", "UI_LogPanel", layer, Bind(this, [](Engine& self, const Ref<SceneObject>& panel) {
                        self.logPanelLoading_ = false;
                        if (panel) self._logPanel = panel->GetComponent<LogPanel>();
                      }));
}

}  // namespace kelt
