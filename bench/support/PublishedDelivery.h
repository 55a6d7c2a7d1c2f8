#pragma once
// A published tree of the sample's logic modules, "Hotfix" padded with random bytes so that the
// archive is about the size asked for, served by the built version service on a free loopback
// port; all of it removed when the object goes. Needs the built version-service, publisher and
// logic modules beside the bench binary.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace bench_support {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folder of the running bench binary, where the build puts the tools and modules.
inline std::filesystem::path BuildDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

class PublishedDelivery {
 public:
  PublishedDelivery(const std::string& tempPrefix, std::size_t archiveBytes, const std::string& version) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (tempPrefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    work_ = pattern;
    PadModules(BuildDir() / "logic", archiveBytes);
    const std::string publish = (BuildDir() / "publisher").string() + " --modules '" + (work_ / "modules").string() +
                                "' --package '" GAMECORE_SOURCE_DIR "/samples/package'" + " --version " + version +
                                " --out '" + (work_ / "tree").string() + "' --keys '" + (work_ / "keys").string() +
                                "' > '" + (work_ / "publisher.out").string() + "' 2>&1";
    if (std::system(publish.c_str()) != 0) throw std::runtime_error("publisher: " + ReadText(work_ / "publisher.out"));
    const std::string text = ReadText(work_ / "publisher.out");
    const std::string marker = "--archive-public-key): ";
    const auto at = text.find(marker);
    if (at == std::string::npos) throw std::runtime_error("no public key in the publisher's output");
    publicKeyHex_ = text.substr(at + marker.size(), 64);
    StartService();
    archivePath_ = work_ / "tree/Android/1.0.0/official/ll.lib";
  }
  ~PublishedDelivery() {
    if (servicePid_ > 0) {
      ::kill(servicePid_, SIGTERM);
      ::waitpid(servicePid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
  }
  PublishedDelivery(const PublishedDelivery&) = delete;
  PublishedDelivery& operator=(const PublishedDelivery&) = delete;

  const std::filesystem::path& work() const { return work_; }
  const std::filesystem::path& archivePath() const { return archivePath_; }
  const std::string& publicKeyHex() const { return publicKeyHex_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  // The address of a file of the published version folder.
  std::string Url(const std::string& file) const { return "http://" + host() + "/Android/1.0.0/official/" + file; }

 private:
  void PadModules(const std::filesystem::path& built, std::size_t archiveBytes) {
    std::filesystem::create_directories(work_ / "modules");
    std::size_t size = 0;
    for (const char* name : {"Model", "Hotfix", "l"}) {
      std::filesystem::copy_file(built / name, work_ / "modules" / name);
      size += std::filesystem::file_size(built / name);
    }
    std::ofstream hotfix(work_ / "modules/Hotfix", std::ios::binary | std::ios::app);
    std::mt19937_64 random(5);
    for (std::size_t written = size; written < archiveBytes; written += 8) {
      const std::uint64_t word = random();
      hotfix.write(reinterpret_cast<const char*>(&word), 8);
    }
  }
  void StartService() {
    const std::filesystem::path out = work_ / "service.out";
    const std::filesystem::path binary = BuildDir() / "version-service";
    servicePid_ = ::fork();
    if (servicePid_ == 0) {
      const std::string root = (work_ / "tree").string();
      std::freopen(out.c_str(), "w", stdout);
      std::freopen((work_ / "service.log").c_str(), "w", stderr);
      ::execl(binary.c_str(), binary.c_str(), "--root", root.c_str(), "--port", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::string prefix = "listening on http://127.0.0.1:";
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      const std::string text = ReadText(out);
      if (text.rfind(prefix, 0) == 0 && text.find('\n') != std::string::npos)
        port_ = std::stoi(text.substr(prefix.size()));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (port_ == 0) throw std::runtime_error("the version service did not start");
  }

  std::filesystem::path work_;
  std::filesystem::path archivePath_;
  std::string publicKeyHex_;
  pid_t servicePid_ = -1;
  int port_ = 0;
};

}  // namespace bench_support
