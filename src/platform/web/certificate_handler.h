#pragma once

#include "platform/base/bytes.h"

namespace kelt {

/// A further test of a server's certificate. It is asked only after the standard validation has passed, so it can
/// refuse a server and never admit one.
class CertificateHandler {
 public:
  virtual ~CertificateHandler() = default;

  /// `certificateData` is the server's own certificate, DER-encoded.
  virtual bool ValidateCertificate(const Bytes& certificateData) = 0;
};

}  // namespace kelt
