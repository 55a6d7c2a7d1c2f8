#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/RawHttp.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

// A port that was free a moment ago. nginx cannot report a port it picked itself, so the start
// retries when another program takes this one first.
int FreeLoopbackPort() {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  if (sock >= 0 && ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  if (sock >= 0) ::close(sock);
  if (port == 0) throw std::runtime_error("no free loopback port");
  return port;
}

// What `nginx -V` says about how it was built (the modules it was built without matter).
std::string BuildText(const fs::path& binary, const fs::path& workDir) {
  const fs::path out = workDir / "nginx-V.txt";
  ChildProcess probe(binary, {"-V"}, out, out.string() + ".err");
  probe.Wait(std::chrono::seconds(10));
  return ReadFileText(out.string() + ".err") + ReadFileText(out);
}

}  // namespace

std::optional<fs::path> NginxServer::FindBinary() {
  std::vector<fs::path> folders;
  if (const char* path = std::getenv("PATH")) {
    std::stringstream parts(path);
    for (std::string folder; std::getline(parts, folder, ':');) {
      if (!folder.empty()) folders.emplace_back(folder);
    }
  }
  for (const char* folder : {"/usr/sbin", "/usr/local/sbin", "/sbin"}) folders.emplace_back(folder);
  for (const fs::path& folder : folders) {
    const fs::path candidate = folder / "nginx";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::string NginxServer::Config(const fs::path& root, int port, const fs::path& workDir,
                                const std::string& versionText) {
  const std::string work = workDir.string();
  std::ostringstream conf;
  conf << "# Generated for one test run.\n"
       << "daemon off;\n"
       // One process: with a master and workers, a root-started nginx would switch the
       // workers to another user, who may not read the test's private folders.
       << "master_process off;\n"
       << "pid " << work << "/nginx.pid;\n"
       << "error_log " << work << "/error.log info;\n"
       << "events { worker_connections 64; }\n"
       << "http {\n"
       << "  access_log " << work << "/access.log;\n"
       << "  client_body_temp_path " << work << "/client_body;\n";
  // Every temporary path must be inside the work folder, or nginx tries to create the system's
  // own; the directives exist only for the modules this nginx was built with.
  for (const char* module : {"proxy", "fastcgi", "uwsgi", "scgi"}) {
    if (versionText.find(std::string("--without-http_") + module + "_module") == std::string::npos) {
      conf << "  " << module << "_temp_path " << work << "/" << module << ";\n";
    }
  }
  conf << "  default_type application/octet-stream;\n"
       << "  sendfile on;\n"
       << "  server {\n"
       << "    listen 127.0.0.1:" << port << ";\n"
       << "    server_name localhost;\n"
       << "    root " << root.string() << ";\n"
       << "    autoindex off;\n"
       << "    disable_symlinks on;\n"
       << "  }\n"
       << "}\n";
  return conf.str();
}

NginxServer::NginxServer(const fs::path& binary, const fs::path& root, const fs::path& workDir) : workDir_(workDir) {
  fs::create_directories(workDir_);
  const std::string versionText = BuildText(binary, workDir_);
  const fs::path confPath = workDir_ / "nginx.conf";
  std::string lastError;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int port = FreeLoopbackPort();
    std::ofstream(confPath) << Config(fs::canonical(root), port, fs::absolute(workDir_), versionText);
    // -e: errors before the configuration is read go here too, not to the system's log.
    process_ = std::make_unique<ChildProcess>(
        binary,
        std::vector<std::string>{"-p", workDir_.string() + "/", "-e", (workDir_ / "error.log").string(), "-c",
                                 confPath.string()},
        workDir_ / "nginx.out", workDir_ / "nginx.err");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!process_->running()) break;
      if (RawGet(port, "/")) {
        port_ = port;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    lastError = ErrorLog() + ReadFileText(workDir_ / "nginx.err");
    process_.reset();
    if (lastError.find("Address already in use") == std::string::npos) break;
  }
  throw std::runtime_error("nginx did not start: " + lastError);
}

NginxServer::~NginxServer() = default;  // the child's destructor stops nginx (SIGTERM, then SIGKILL)

}  // namespace testing_support
