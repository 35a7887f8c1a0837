#include "net/http_loader.h"

#include <tinyexr.h>

#include "net_fixture.h"
#include "platform/base/files.h"
#include "platform/gfx/textures/image.h"
#include "support/http_server.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class HttpLoaderTest : public NetTest {
 protected:
  // The globals are set first because the script reads host as it runs. In report an error wins
  // over the status code, and last keeps www for a look at it after the callback.
  HttpLoaderTest() {
    SetGlobal("host", host);
    SetGlobal("url", server.Url(""));
    SetGlobal("folder", folder.path());
    Run(R"(
      http = HttpLoader.New(host)
      function report(www)
        last = www
        hear(www.error or www.responseCode .. " " .. (www.downloadHandler and www.downloadHandler.text or "no body"))
      end
      function reportError(www) hear(www.error or "saved") end
    )");
  }

  HttpServer server;
  Ref<Component> host = SceneObject::Create("Host")->AddComponent<LuaLooper>();
};

TEST_F(HttpLoaderTest, ScriptsGetAndPostAndTheRequestIsReleasedAfterwards) {
  server.Route("/echo", [](const ServedRequest& request) { return Reply{.body = request.method + request.body}; });
  Run("http:Loader(url .. '/echo', report)");
  EXPECT_THAT(Hear(1), ElementsAre("200 GET"));
  // The callback still saw GET as the text, but it is empty once the callback has returned, while
  // the status code stays readable.
  Run("assert(last.text == '' and last.responseCode == 200)");
  Run("local form = WebForm.New() form:AddField('a', 1) form:AddField('b', 'x y') "
      "http:loader(host, url .. '/echo', form, report)");
  EXPECT_THAT(Hear(1), ElementsAre("200 POSTa=1&b=x+y"));
  Run("http:loader(host, url .. '/echo', 'raw', report)");
  EXPECT_THAT(Hear(1), ElementsAre("200 no body"));
  EXPECT_EQ(server.requests().back().body, "raw");
  Run("http:loader(host, url .. '/none', report)");
  EXPECT_THAT(Hear(1), ElementsAre("HTTP/1.1 404 Not Found"));

  Run("http:Loader(url .. '/unanswered', nil)");
  EXPECT_TRUE(WaitUntil([&] { return !server.requests("/unanswered").empty(); }));
}

TEST_F(HttpLoaderTest, TheCertificateHandlerAdmitsOnlyAValidServer) {
  // The server has no routes, so its 404 proves that the handshake went through.
  for (const Tls tls : {Tls::Trusted, Tls::SelfSigned, Tls::Expired, Tls::WrongHost}) {
    const HttpServer secure(tls);
    Run(fmt::format("http:Loader('{}', report)", secure.Url()));
    EXPECT_THAT(Hear(1), ElementsAre(HasSubstr(tls == Tls::Trusted ? "404" : "SSL certificate error")));
  }
}

TEST_F(HttpLoaderTest, DestroyingTheHostDropsItsRequestsWithoutCallbacks) {
  // This server takes the connection and never answers, so the request is still pending when its
  // host is destroyed.
  TcpServer silent;
  Run(fmt::format("http:Loader('http://127.0.0.1:{}/', report)", silent.port()));
  ASSERT_TRUE(WaitUntil([&] { return silent.connectionCount() == 1; }));
  DestroyImmediate(host);
  Step();
  silent.Accept().ReadToEnd();
  Run("http:Loader(url, report)");
  Step();
  // Hear(0) is satisfied at once, so the step before it gives a late callback its chance to be
  // heard.
  EXPECT_THAT(Hear(0), ElementsAre());
  EXPECT_TRUE(log.Contains(LogKind::Error, "HttpLoader Loader m_target is nil"));
}

TEST_F(HttpLoaderTest, APictureIsSavedInTheFormatAskedFor) {
  server.Serve("/picture", std::string(AsText(Image::Filled(16, 8, {255, 0, 0, 255}).EncodePng())));
  Run("for _, kind in ipairs {'jpg', 'gif', 'png', 'exr'} do "
      "http:downloadPicture(host, url .. '/picture', kind, folder .. '/' .. kind, reportError) end");
  ASSERT_EQ(Hear(4), Lines(4, "saved"));

  // A gif is asked for but JPEG data is written, hence the same two leading bytes for both names.
  for (const auto& [name, magic] : {std::pair{"jpg", "\xff\xd8"}, {"gif", "\xff\xd8"}, {"png", "\x89PNG"}}) {
    EXPECT_THAT(folder.Read(name), StartsWith(magic));
    const Image image = Image::Decode(files::ReadBytes(folder / name));
    EXPECT_EQ(image.width, 16);
    EXPECT_GT(image.At(3, 3).r, 240);
  }
  float* pixels = nullptr;
  int width = 0;
  int height = 0;
  ASSERT_EQ(LoadEXR(&pixels, &width, &height, (folder / "exr").c_str(), nullptr), TINYEXR_SUCCESS);
  EXPECT_THAT((std::array{width * 1.0f, height * 1.0f, pixels[0], pixels[1]}), ElementsAre(16, 8, 1, 0));
  std::free(pixels);
}

TEST_F(HttpLoaderTest, APictureThatCannotBeFetchedDecodedOrSavedCallsBackWithAnError) {
  server.Serve("/picture", std::string(AsText(Image::Filled(1, 1, {}).EncodePng())));
  server.Serve("/page", "<html>");
  folder.Write("old", "kept");
  // The cases fail in turn at fetching, at decoding and at saving: old is a file, so nothing can
  // be created below it. The first two aim at old itself, which must keep its content.
  for (const auto& [from, to] : {std::pair{"/none", "/old"}, {"/page", "/old"}, {"/picture", "/old/below"}}) {
    Run(fmt::format("http:downloadPicture(host, url .. '{}', 'png', folder .. '{}', reportError)", from, to));
    EXPECT_NE(Hear(1), Lines{"saved"}) << from;
  }
  EXPECT_EQ(folder.Read("old"), "kept");
  EXPECT_EQ(log.Count("httpDownloadPicture() www.error:"), 3);
}

}  // namespace
}  // namespace kelt::test
