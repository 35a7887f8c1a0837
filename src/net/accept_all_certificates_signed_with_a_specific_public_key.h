#pragma once

#include "platform/web/certificate_handler.h"

namespace kelt {

/// The certificate handler of every request that the framework makes. Despite its name, it admits exactly the servers
/// that pass the standard validation: a handler is not asked about any other, and this one adds no test of its own.
class AcceptAllCertificatesSignedWithASpecificPublicKey : public CertificateHandler {
 public:
  bool ValidateCertificate(const Bytes& /*certificateData*/) override { return true; }
};

}  // namespace kelt
