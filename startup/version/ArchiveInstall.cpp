#include "startup/version/ArchiveInstall.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/files/FileBaseUtils.h"
#include "startup/version/StreamingSha256.h"

namespace {
constexpr std::size_t kHashBlockBytes = 256 * 1024;
}

ArchiveInstall::ArchiveInstall(Job job) : job_(std::move(job)) {
  std::error_code ec;
  archiveBytes_ = std::filesystem::file_size(job_.stagedPath, ec);
  if (ec) archiveBytes_ = 0;
  worker_ = std::thread([this] { Run(); });
}

ArchiveInstall::~ArchiveInstall() {
  if (worker_.joinable()) worker_.join();
}

float ArchiveInstall::stepProgress() const {
  if (archiveBytes_ == 0) return 0;
  const double done = static_cast<double>(stepBytes_.load(std::memory_order_relaxed));
  return static_cast<float>(std::min(1.0, done / static_cast<double>(archiveBytes_)));
}

void ArchiveInstall::Run() {
  std::string error;
  try {
    error = Verify();
    if (error.empty()) {
      stepBytes_.store(0, std::memory_order_relaxed);
      step_.store(Step::Unpack, std::memory_order_release);
      error = Unpack();
    }
    if (error.empty()) ReadModules();
  } catch (const std::exception& e) {
    error = e.what();
  }
  // A complete file that failed is never resumed from, and one that worked is not needed again;
  // freeing a large file's blocks takes long enough to be kept out of the frames.
  std::error_code ec;
  std::filesystem::remove(job_.stagedPath, ec);
  error_ = std::move(error);
  step_.store(Step::Done, std::memory_order_release);
  done_.store(true, std::memory_order_release);
}

std::string ArchiveInstall::Verify() {
  std::string digest;
  if (job_.streamedDigest) {
    digest = *job_.streamedDigest;
    stepBytes_.store(archiveBytes_, std::memory_order_relaxed);
  } else {
    // A resumed download arrived in pieces over several runs: the whole staged file is hashed.
    std::ifstream in(job_.stagedPath, std::ios::binary);
    if (!in) return "无法读取模块包: " + job_.stagedPath;
    StreamingSha256 hash;
    std::vector<std::uint8_t> block(kHashBlockBytes);
    std::uint64_t hashed = 0;
    while (in) {
      in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
      const auto got = static_cast<std::size_t>(in.gcount());
      hash.Update(std::span<const std::uint8_t>(block.data(), got));
      hashed += got;
      stepBytes_.store(hashed, std::memory_order_relaxed);
    }
    if (in.bad()) return "无法读取模块包: " + job_.stagedPath;
    digest = hash.HexDigest();
  }
  const engine::Status verified = job_.seal.VerifyDigest(digest, job_.version, job_.publicKey);
  return verified ? std::string() : verified.error();
}

std::string ArchiveInstall::Unpack() {
  std::ifstream archive(job_.stagedPath, std::ios::binary);
  FileBaseUtils::UnGzipDirectoryFile(archive, job_.moduleFolder, &stepBytes_);
  return {};
}

void ArchiveInstall::ReadModules() {
  modules_.reserve(job_.moduleNames.size());
  for (const std::string& name : job_.moduleNames) {
    std::ifstream in(std::filesystem::path(job_.moduleFolder) / name, std::ios::binary);
    ByteArray bytes;
    if (in) {
      in.seekg(0, std::ios::end);
      const auto size = in.tellg();
      in.seekg(0);
      if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        if (in.gcount() != size) bytes.clear();
      }
    }
    modules_.emplace_back(std::move(bytes), ByteArray{});
  }
}

ModuleList ArchiveInstall::TakeModules() {
  if (!succeeded()) return {};
  return std::move(modules_);
}
