#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "update/update_enums.h"

namespace kelt {

class JavaObject;
class WebRequest;

/// Copies packaged files into the cache. The client does not start it by itself: an owner calls `Start` once, and then
/// `Update` in every frame until it has heard of the end or of an error.
class DecodeApp {
 public:
  /// The kind that suits the platform.
  static std::unique_ptr<DecodeApp> CreateDecodeApp();
  virtual ~DecodeApp() = default;

  /// The paths are relative to both folders.
  void Start(std::vector<std::string> streamingFiles, std::function<void(int done, int total)> onProcess,
             std::function<void()> onComplete, std::function<void(ErrorType, const std::string&)> onError);
  void Update();

 protected:
  virtual void OnStart() = 0;
  virtual void OnUpdate() = 0;

  void OnProcess(int i, int n) const;
  void OnComplete();
  void OnError(const std::string& msg);

  std::vector<std::string> _streamingFiles;

 private:
  void Run(void (DecodeApp::*hook)());

  std::function<void(int, int)> _onProcess;
  std::function<void()> _onComplete;
  std::function<void(ErrorType, const std::string&)> _onError;
  bool _isEnd = true;
};

/// Reads the files itself, ten at a time.
class DecodeAppZorb final : public DecodeApp {
 private:
  struct Read {
    std::string path;
    std::shared_ptr<WebRequest> request;
  };

  static constexpr int wwwNum = 10;

  void OnStart() override;
  void OnUpdate() override;
  void DodeAppNext();
  void ReportQuarter();
  void Store(const Read& read);

  size_t _loadIndex = 0;
  size_t _decodeNum = 0;
  int _lastRate = 0;
  std::vector<Read> _wwwdic;
};

/// Has the Android activity do the copying, and asks it how far it is.
class DecodeAppAndroid final : public DecodeApp {
 private:
  void OnStart() override;
  void OnUpdate() override;
  JavaObject& javaObject();

  std::shared_ptr<JavaObject> _javaObject;
};

}  // namespace kelt
