// The nginx harness: a real nginx over a published tree, on loopback, stopped with its owner.
#include <gtest/gtest.h>

#include <fstream>

#include "support/NginxServer.h"
#include "support/RawHttp.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

TEST(NginxServer, ServesThePublishedTreeIgnoringTheQueryAndStopsWithItsOwner) {
  const auto binary = NginxServer::FindBinary();
  if (!binary) GTEST_SKIP() << "nginx is not installed (scripts/setup installs it)";
  TempDir temp;
  fs::create_directories(temp.path() / "tree/Android/1.0.0/official");
  std::ofstream(temp.path() / "tree/Android/1.0.0/official/AppInfo.html") << "document";
  std::ofstream(temp.path() / "secret.txt") << "secret";
  fs::create_symlink(temp.path() / "secret.txt", temp.path() / "tree/link-out");
  int port = 0;
  {
    NginxServer nginx(*binary, temp.path() / "tree", temp.path() / "nginx");
    port = nginx.port();
    const auto document = RawGet(port, "/Android/1.0.0/official/AppInfo.html?t=638712345678");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->status, 200);
    EXPECT_EQ(document->body, "document");
    const auto missing = RawGet(port, "/Android/1.0.0/official/ll.lib?t=1");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    const auto linkOut = RawGet(port, "/link-out");
    ASSERT_TRUE(linkOut);
    EXPECT_NE(linkOut->status, 200);
    EXPECT_NE(nginx.AccessLog().find("GET /Android/1.0.0/official/AppInfo.html?t=638712345678"), std::string::npos);
  }
  EXPECT_FALSE(RawGet(port, "/"));
  EXPECT_FALSE(fs::exists(temp.path() / "nginx/nginx.pid"));
}

TEST(NginxServer, ConfigKeepsEverythingInsideTheWorkFolderAndOnLoopback) {
  const std::string conf = NginxServer::Config("/srv/tree", 40123, "/tmp/work", "--without-http_uwsgi_module");
  EXPECT_NE(conf.find("listen 127.0.0.1:40123;"), std::string::npos);
  EXPECT_NE(conf.find("daemon off;"), std::string::npos);
  EXPECT_NE(conf.find("pid /tmp/work/nginx.pid;"), std::string::npos);
  EXPECT_NE(conf.find("proxy_temp_path /tmp/work/proxy;"), std::string::npos);
  EXPECT_EQ(conf.find("uwsgi_temp_path"), std::string::npos);
  EXPECT_EQ(conf.find("user "), std::string::npos);
}

}  // namespace
