// The client over https: the server's certificate must be trusted and name the server; then the API works as
// over http. The server here is the backend's API behind a TLS listener in this process, with a certificate made
// for the test.
#include <gtest/gtest.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <thread>

#include "OnlineSupport.h"
#include "online/CloudLogin.h"
#include "online/client/HttpTransport.h"
#include "online/client/TransportClient.h"
#include "server/core/Api.h"
#include "server/sqlite/SqliteStore.h"

namespace {

using onlinetest::Answer;

// A self-signed certificate for `dnsName`, written as PEM files beside each other.
void WriteCertificate(const std::string& dnsName, const std::filesystem::path& cert, const std::filesystem::path& key) {
  EVP_PKEY* pkey = EVP_EC_gen("P-256");
  X509* x = X509_new();
  // The version field counts from zero: 2 means X.509 version 3, which the extension added below
  // needs.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  // The validity runs from a minute ago to an hour ahead, so a start time that falls on the
  // present second cannot make the certificate count as not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(x), -60);
  X509_gmtime_adj(X509_getm_notAfter(x), 3600);
  X509_set_pubkey(x, pkey);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(dnsName.c_str()), -1, -1,
                             0);
  // Issuer and subject are the same name and the key signs itself, so this one file also serves as
  // the trusted root when a client is given it.
  X509_set_issuer_name(x, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
  // Clients match the host name against this list, and look at the common name at most when it is
  // absent. For "localhost" the entry is "DNS:localhost".
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, ("DNS:" + dnsName).c_str());
  // X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_add_ext(x, san, -1);
  X509_EXTENSION_free(san);
  // The signature covers all the fields set above, so signing comes last; a change after it would
  // make the certificate invalid.
  X509_sign(x, pkey, EVP_sha256());
  FILE* c = std::fopen(cert.c_str(), "w");
  PEM_write_X509(c, x);
  std::fclose(c);
  FILE* k = std::fopen(key.c_str(), "w");
  // Without a cipher the key is written unencrypted, so the server can load it with no passphrase.
  PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(k);
  X509_free(x);
  EVP_PKEY_free(pkey);
}

// The backend's API behind TLS on a loopback port.
class TlsBackend {
 public:
  explicit TlsBackend(const std::string& certificateName)
      : cert_(dir_.path() / "cert.pem"), key_(dir_.path() / "key.pem") {
    // The files must exist before SSLServer is built, since it loads both in its constructor.
    WriteCertificate(certificateName, cert_, key_);
    service_ = std::make_unique<backend::Service>(std::make_shared<backend::SqliteStore>(dir_.path() / "db.sqlite3"));
    api_ = std::make_unique<backend::Api>(*service_);
    server_ = std::make_unique<httplib::SSLServer>(cert_.c_str(), key_.c_str());
    // Each request is translated into the plain call that Api takes, and the status and body go
    // back unchanged, so TLS is all that this server adds.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      backend::ApiRequest call{request.method, request.path,       {}, request.get_header_value("Authorization"),
                               request.body,   request.remote_addr};
      for (const auto& [name, value] : request.params) call.query.emplace(name, value);
      const auto answer = api_->Handle(call);
      response.status = answer.status;
      response.set_content(answer.body, "application/json");
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so port_ is known here. The wait below lets the
    // constructor return only when the loop runs, which gives stop() something to end.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TlsBackend() {
    // Stopping makes listen_after_bind return, without which the join would wait for good. Both
    // come before the members that the handler uses are destroyed.
    server_->stop();
    thread_.join();
  }
  int port() const { return port_; }
  const std::filesystem::path& certificate() const { return cert_; }

 private:
  // Declared first because the two paths are built from it, and so destroyed last, after the
  // server and the service that use files in it.
  onlinetest::TempDir dir_;
  std::filesystem::path cert_, key_;
  std::unique_ptr<backend::Service> service_;
  std::unique_ptr<backend::Api> api_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

// Signs in once with a new custom ID, creating the account, and returns the counted answer. An
// account is created on each call, so no test depends on an earlier one.
Answer SignInOver(const std::string& url, const std::string& caFile) {
  onlinetest::Game game({});
  online::TransportClient client(game.engine, std::make_unique<online::HttpTransport>(online::HttpTransport::Options{
                                                  .server = *online::ParseServerAddress(url), .caCertFile = caFile}));
  Answer a;
  client.LoginWithCustomId(CloudLogin::GenerateCustomID(), true, {}, a.Ok<online::LoginResult>(game.engine),
                           a.Fail(game.engine));
  EXPECT_TRUE(game.StepUntil([&] { return a.calls() > 0; }));
  // A few more frames give a second handler call the chance to show up before the count is
  // checked.
  game.Frames(3);
  EXPECT_EQ(a.calls(), 1);
  return a;
}

TEST(HttpsTest, SignsInWhenTheCertificateIsTrustedAndNamesTheServer) {
  TlsBackend backend("localhost");
  const Answer a = SignInOver("https://localhost:" + std::to_string(backend.port()), backend.certificate());
  EXPECT_EQ(a.successes, 1) << a.error.Report();
}

// Each case breaks one condition and keeps the other: the first certificate names localhost but is
// not handed to the client, the second is handed over but names other.example while the URL says
// localhost.
TEST(HttpsTest, RefusesAServerItCannotTrust) {
  struct Case {
    const char* what;
    const char* certificateName;
    bool trustIt;
  };
  const std::vector<Case> cases = {
      {"not in the trust store", "localhost", false},
      {"made out for another name", "other.example", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TlsBackend backend(c.certificateName);
    const Answer a = SignInOver("https://localhost:" + std::to_string(backend.port()),
                                c.trustIt ? backend.certificate().string() : "");
    EXPECT_EQ(a.failures, 1);
    // Both refusals happen in the TLS handshake, before any HTTP answer exists, so they are
    // reported as a failed connection.
    EXPECT_EQ(a.error.code, online::ErrorCode::ConnectionFailed) << a.error.Report();
  }
}

}  // namespace
