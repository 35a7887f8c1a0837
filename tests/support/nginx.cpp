#include "support/nginx.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "support/tcp_server.h"

namespace kelt::test {
namespace {

// One process that stays with its user, and keeps every file in its own folder.
constexpr std::string_view kConfiguration = R"(
  daemon off; master_process off; pid pid; error_log stderr;
  events {{}}
  http {{
    access_log off; sendfile on;
    client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp; uwsgi_temp_path temp; scgi_temp_path temp;
    server {{ listen 127.0.0.1:{}; root "{}"; {} }}
  }})";

}  // namespace

Nginx::Nginx(const std::string& root, std::string_view directives) {
  // It cannot pick a port itself, and another program may take the one that we found free.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (Start(root, directives)) return;
  }
  Fail("nginx did not start: {}", program_->errors());
}

bool Nginx::Start(const std::string& root, std::string_view directives) {
  port_ = TcpServer().port();
  const std::string file = folder_.Write("nginx.conf", fmt::format(kConfiguration, port_, root, directives));
  program_.emplace(process::Command{"/usr/sbin/nginx", {"-p", folder_.path(), "-e", "stderr", "-c", file}});
  // It writes its id once it listens.
  return WaitUntil([&] { return program_->hasEnded() || files::IsFile(folder_ / "pid"); }) && !program_->hasEnded();
}

std::string Nginx::Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", port_, path); }

}  // namespace kelt::test
