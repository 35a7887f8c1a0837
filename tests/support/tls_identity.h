#pragma once

#include <openssl/ssl.h>

#include <memory>

#include "support/tcp_server.h"

namespace kelt::test {

/// A server's TLS settings, with a fresh certificate of that kind.
std::shared_ptr<SSL_CTX> MakeServerContext(Tls kind);

}  // namespace kelt::test
