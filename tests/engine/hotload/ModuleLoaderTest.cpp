// Loading modules from bytes: registration, global symbols for later modules, and refusals that
// leave nothing registered.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "engine/hotload/ModuleLoader.h"

namespace {

using engine::ModuleLoader;

std::vector<std::uint8_t> FixtureBytes(const char* name) {
  std::filesystem::path path = std::filesystem::path(GAMECORE_BINARY_DIR) / "fixtures" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), {}};
}

// The error of a load that must fail; empty (and a test failure) when it loaded.
std::string LoadError(std::span<const std::uint8_t> bytes) {
  const auto loaded = ModuleLoader::Load(bytes);
  EXPECT_FALSE(loaded) << "loaded";
  return loaded ? std::string() : loaded.error();
}

// Modules stay loaded for the process, so the tests run as one ordered story.
TEST(ModuleLoaderTest, LoadsRegistersAndRefuses) {
  auto dependent = FixtureBytes("libfixture_dependent_module.so");
  // Before its base is loaded the dependent module cannot link.
  std::string error = LoadError(dependent);
  EXPECT_NE(error.find("refused"), std::string::npos) << error;

  auto base = FixtureBytes("libfixture_base_module.so");
  const auto baseAssembly = ModuleLoader::Load(base);
  ASSERT_TRUE(baseAssembly) << baseAssembly.error();
  EXPECT_EQ(engine::AppDomain::Find("FixtureBase"), *baseAssembly);

  const auto user = ModuleLoader::Load(dependent);
  ASSERT_TRUE(user) << user.error();
  auto result = engine::InvokeStatic(**user, "Entry", "Call", {std::any(1)});
  EXPECT_EQ(std::any_cast<int>(result), 42);

  error = LoadError(base);  // the same module twice
  EXPECT_NE(error.find("already"), std::string::npos) << error;

  const std::size_t before = engine::AppDomain::GetAssemblies().size();
  error = LoadError(FixtureBytes("libfixture_failing_module.so"));
  EXPECT_NE(error.find("registration failed"), std::string::npos) << error;
  error = LoadError(FixtureBytes("libfixture_unregistered_module.so"));
  EXPECT_NE(error.find("gamecore_register_module"), std::string::npos) << error;
  error = LoadError(FixtureBytes("libfixture_throwing_module.so"));
  EXPECT_NE(error.find("threw"), std::string::npos) << error;
  EXPECT_EQ(engine::AppDomain::Find("FixtureFailing"), nullptr);
  EXPECT_EQ(engine::AppDomain::Find("FixtureThrowing"), nullptr);
  EXPECT_EQ(engine::AppDomain::GetAssemblies().size(), before);
}

TEST(ModuleLoaderTest, RefusesBytesThatAreNotASharedObject) {
  auto base = FixtureBytes("libfixture_base_module.so");
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {0x7F, 'E', 'L', 'F'},
      std::vector<std::uint8_t>(4096, 0x90),
      std::vector<std::uint8_t>(base.begin(), base.begin() + 64),  // a header and nothing behind it
  };
  for (const auto& bytes : bad) {
    EXPECT_FALSE(LoadError(bytes).empty());
  }
  EXPECT_EQ(ModuleLoader::SupplementMetadata(bad[2], engine::ImageMode::SuperSet),
            engine::MetadataResult::BadImageFormat);
}

TEST(ModuleLoaderTest, SupplementedImagesLoadOnceAndRepeatsDependOnTheMode) {
  auto image = FixtureBytes("libfixture_unregistered_module.so");
  // This image may have been mapped by the test above; either way a repeat is present in superset mode.
  EXPECT_EQ(ModuleLoader::SupplementMetadata(image, engine::ImageMode::SuperSet), engine::MetadataResult::OK);
  EXPECT_EQ(ModuleLoader::SupplementMetadata(image, engine::ImageMode::Consistent),
            engine::MetadataResult::AlreadyLoaded);
}

}  // namespace
