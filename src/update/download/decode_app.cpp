#include "update/download/decode_app.h"

#include "app/log_help.h"
#include "app/util/util.h"
#include "assets/asset_const.h"
#include "platform/base/application.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/host/android_activity.h"
#include "platform/web/web_request.h"

namespace kelt {

std::unique_ptr<DecodeApp> DecodeApp::CreateDecodeApp() {
  if (Application::platform() == Platform::Android) return std::make_unique<DecodeAppAndroid>();
  return std::make_unique<DecodeAppZorb>();
}

void DecodeApp::Start(std::vector<std::string> streamingFiles, std::function<void(int, int)> onProcess,
                      std::function<void()> onComplete, std::function<void(ErrorType, const std::string&)> onError) {
  _streamingFiles = std::move(streamingFiles);
  _onProcess = std::move(onProcess);
  _onComplete = std::move(onComplete);
  _onError = std::move(onError);
  _isEnd = false;
  Run(&DecodeApp::OnStart);
}

void DecodeApp::Update() {
  if (!_isEnd) Run(&DecodeApp::OnUpdate);
}

void DecodeApp::Run(void (DecodeApp::*hook)()) {
  try {
    (this->*hook)();
  } catch (const JavaError& error) {
    OnError(error.what());
  }
}

void DecodeApp::OnProcess(int i, int n) const {
  if (_onProcess) _onProcess(i, n);
}

void DecodeApp::OnComplete() {
  _isEnd = true;
  if (_onComplete) _onComplete();
}

void DecodeApp::OnError(const std::string& msg) {
  if (!std::exchange(_isEnd, true) && _onError) _onError(ErrorType::io, msg);
}

void DecodeAppZorb::OnStart() {
  _loadIndex = _decodeNum = _lastRate = 0;
  _wwwdic.clear();
  for (int slot = 0; slot < wwwNum; ++slot) DodeAppNext();
}

void DecodeAppZorb::DodeAppNext() {
  if (_loadIndex >= _streamingFiles.size()) return;
  const std::string& path = _streamingFiles[_loadIndex++];
  const std::shared_ptr<WebRequest> request = WebRequest::Get(AssetConst::www_localStreamURI + path);
  Util::AddCertificatesSignedWithASpecificPublicKey(*request);
  request->Send();
  _wwwdic.push_back({path, request});
}

void DecodeAppZorb::OnUpdate() {
  if (_decodeNum >= _streamingFiles.size()) return OnComplete();
  ReportQuarter();
  OnProcess(_decodeNum, _streamingFiles.size());

  std::vector<Read> finished;
  std::erase_if(_wwwdic, [&](const Read& read) {
    if (read.request->isDone()) finished.insert(finished.begin(), read);
    return read.request->isDone();
  });
  for (const Read& read : finished) Store(read);
}

void DecodeAppZorb::ReportQuarter() {
  const size_t filesInQuarter = _streamingFiles.size() / 4;
  const int quarter = filesInQuarter == 0 ? 0 : _decodeNum / filesInQuarter;
  if (std::exchange(_lastRate, quarter) == quarter) return;
  if (const Ref<LogHelp>& log = LogHelp::instance()) log->DecodeGameFinishHttp(quarter);
}

void DecodeAppZorb::Store(const Read& read) {
  ++_decodeNum;
  try {
    if (read.request->failed()) throw Error(read.request->error());
    files::WriteWhole(paths::JoinConfined(AssetConst::localCacheURI, read.path), read.request->data());
  } catch (const Error& error) {
    return OnError(fmt::format("{};{}", read.path, error.what()));
  }
  DodeAppNext();
}

void DecodeAppAndroid::OnStart() { javaObject().Call("StartCopy", std::string("And"), AssetConst::localCacheURI); }

void DecodeAppAndroid::OnUpdate() {
  const auto status = javaObject().Call<std::string>("GetCopyStatus");
  if (status.empty()) return OnProcess(javaObject().Call<int>("GetCopyNum"), _streamingFiles.size());
  status == "ok" ? OnComplete() : OnError(status);
}

JavaObject& DecodeAppAndroid::javaObject() {
  if (!_javaObject) {
    Log::Info("{}", AndroidActivity::current() ? "currentActivity" : "get static object fail ***");
    _javaObject = AndroidActivity::Require();
  }
  return *_javaObject;
}

}  // namespace kelt
