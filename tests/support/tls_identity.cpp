#include "support/tls_identity.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "platform/base/error.h"
#include "platform/web/tls_trust.h"
#include "support/temp_dir.h"

namespace kelt::test {
namespace {

constexpr long kDay = 24 * 60 * 60;

struct Identity {
  std::shared_ptr<EVP_PKEY> key{EVP_EC_gen("P-256"), EVP_PKEY_free};
  std::shared_ptr<X509> certificate{X509_new(), X509_free};
};

// Without an issuer, the certificate signs itself.
Identity Issue(const char* name, int extensionId, const char* extensionValue, long lifeLeft, const Identity* issuer) {
  static long serial = 0;
  Identity identity;
  const Identity& signer = issuer ? *issuer : identity;
  X509* certificate = identity.certificate.get();
  X509_set_version(certificate, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), ++serial);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -2 * kDay);
  X509_gmtime_adj(X509_getm_notAfter(certificate), lifeLeft);
  X509_set_pubkey(certificate, identity.key.get());
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC, AsBytes(name).data(), -1, -1, 0);
  X509_set_issuer_name(certificate, X509_get_subject_name(signer.certificate.get()));
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, extensionId, extensionValue);
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
  if (X509_sign(certificate, signer.key.get(), EVP_sha256()) == 0) Fail("Cannot sign a test certificate");
  return identity;
}

struct Authority {
  Authority() {
    const std::string path = folder / "authority.pem";
    FILE* file = std::fopen(path.c_str(), "w");
    PEM_write_X509(file, identity.certificate.get());
    std::fclose(file);
    TlsTrust::SetExtraRootsFile(path);
  }

  Identity identity = Issue("Test authority", NID_basic_constraints, "critical,CA:TRUE", kDay, nullptr);
  TempDir folder;
};

}  // namespace

std::shared_ptr<SSL_CTX> MakeServerContext(Tls kind) {
  static const Authority authority;
  const char* names = kind == Tls::WrongHost ? "DNS:elsewhere.invalid" : "DNS:localhost,IP:127.0.0.1";
  const Identity identity = Issue("Test server", NID_subject_alt_name, names, kind == Tls::Expired ? -kDay : kDay,
                                  kind == Tls::SelfSigned ? nullptr : &authority.identity);
  std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  SSL_CTX_use_certificate(context.get(), identity.certificate.get());
  SSL_CTX_use_PrivateKey(context.get(), identity.key.get());
  return context;
}

}  // namespace kelt::test
