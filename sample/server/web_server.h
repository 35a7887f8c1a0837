#pragma once

#include <memory>
#include <string>
#include <thread>

#include "update_site.h"
#include "voice_store.h"

namespace kelt::sample {

/// The sample's one HTTP port, served by threads of its own for as long as this lives.
class WebServer {
 public:
  /// Port 0 takes a free one.
  WebServer(int port, const UpdateSite& site, std::string voiceKey);
  ~WebServer();

  int port() const { return port_; }

 private:
  VoiceStore voice_;
  std::unique_ptr<httplib::Server> http_;
  int port_;
  std::jthread listener_;
};

}  // namespace kelt::sample
