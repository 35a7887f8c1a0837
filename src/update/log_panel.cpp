/*
 * Shows the errors the engine has gathered so far, then adds new ones as its log callback reports
 * them. The file is written once, on creation, so later errors do not reach it.
 */
#include "update/log_panel.h"

#include "app/engine.h"
#include "app/util/io_stream.h"
#include "platform/gui/controls/text_list.h"
#include "platform/world/scene_object.h"

namespace kelt {

void LogPanel::OnCreate() {
  const std::string errors = Engine::GetLogError();
  _OnLogChange(errors);
  Engine::logCallBack().Add(this, Bind(this, &LogPanel::_OnLogChange));
  Dump(errors);
}

void LogPanel::OnDestroy() { Engine::logCallBack().Remove(this); }

void LogPanel::_OnLogChange(const std::string& text) {
  if (textList) textList->Add(text);
}

void LogPanel::Dump(const std::string& text) const {
  // The tail of an older, longer dump stays: readers go by the length in front.
  const std::unique_ptr<IOStream> stream = IOStream::OpenStream(dbPath, FileMode::OpenOrCreate);
  if (!stream) return;
  stream->WriteString(text, true);
  stream->Close();
}

void LogPanel::_OnBtnClick(const Ref<SceneObject>&) {
  Destroy(&owner());
  if (Engine::Exists()) Engine::instance()->_logPanel = nullptr;
}

// Emptying the engine's store as well keeps a newly opened panel from listing the old errors
// again; the dump file is left alone.
void LogPanel::ClearLog(const Ref<SceneObject>&) {
  if (textList) textList->Clear();
  Engine::ClearLogError();
}

}  // namespace kelt
