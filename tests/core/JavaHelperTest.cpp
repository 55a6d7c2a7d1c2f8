/*
 * Checks the Java bridge helper against the player's emulated Java VM: reading package assets, the
 * package name and the restart request. Asset paths may come bare or as full jar addresses, and
 * both must reach the same file. A restart goes through a plug-in class registered with the VM, so
 * one test swaps in a throwing handler to see the error path.
 */
#include "core/platform/JavaHelper.h"

#include <gtest/gtest.h>

#include "core/log/TDebug.h"
#include "engine/android/AndroidJavaVM.h"
#include "engine/android/PackagePlugins.h"
#include "engine/app/Application.h"
#include "support/PlayerFixture.h"

namespace {

std::string AsText(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<null>");
}

using JavaHelperTest = testing_support::PlayerFixture;

TEST_F(JavaHelperTest, AssetPathIsCutAfterThePackageMarker) {
  const std::string channel = AsText(JavaHelper::Instance.GetStreamAssets("Android/AppChannelSetting.cfg"));
  // Without this check a missing file would compare as "<null>" on both sides and the loop would
  // prove nothing.
  ASSERT_NE(channel, "<null>");
  // Taking out both !/assets/ markers and what precedes the first, the second form also reads
  // Android/AppChannelSetting.cfg.
  const char* forms[] = {
      "jar:file:///data/app/base.apk!/assets/Android/AppChannelSetting.cfg",
      "jar:file:///a.apk!/assets/Android!/assets//AppChannelSetting.cfg",
  };
  for (const char* form : forms) EXPECT_EQ(AsText(JavaHelper::Instance.GetStreamAssets(form)), channel) << form;
  EXPECT_EQ(JavaHelper::Instance.GetStreamAssets("jar:file:///a.apk!/assets/Android/none.cfg"), std::nullopt);
}

TEST_F(JavaHelperTest, PackageNameAndRestart) {
  EXPECT_EQ(JavaHelper::Instance.GetPackageName(), "com.orvane.sample");
  auto& vm = player().Service<engine::AndroidJavaVM>();
  JavaHelper::Instance.AndroidRestart();
  EXPECT_TRUE(vm.restartRequested());
  EXPECT_TRUE(engine::Application::isQuitRequested());
}

// Fails every static call the way a Java exception would.
class BrokenRestart : public engine::JavaClassHandler {
 public:
  engine::JavaValue CallStatic(std::string_view, std::span<const engine::JavaValue>) override {
    throw engine::AndroidJavaException("java.lang.SecurityException: denied");
  }
};

TEST_F(JavaHelperTest, RestartErrorsAreLogged) {
  // Registering under the plug-in's name makes the helper's call land in the throwing handler.
  player().Service<engine::AndroidJavaVM>().RegisterClass(std::string(engine::kRestartPluginClass),
                                                          std::make_shared<BrokenRestart>());
  JavaHelper::Instance.AndroidRestart();
  EXPECT_TRUE(log_.Contains("AndroidRestart错误：java.lang.SecurityException: denied")) << log_.Dump();
  // A restart that failed must not ask the application to quit.
  EXPECT_FALSE(engine::Application::isQuitRequested());
}

}  // namespace
