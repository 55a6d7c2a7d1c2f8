// A QR texture on screen in the player's own screenshot, read back by zbar; once released, the
// image that still holds the texture draws nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qr/QRCodeGenerator.h"
#include "engine/ui/RawImage.h"
#include "support/QrDecode.h"
#include "support/UIFixture.h"

namespace {

class QrScreenshotTest : public testing_support::UIFixture {
 protected:
  QrScreenshotTest() : UIFixture(360, 640) {}
  ~QrScreenshotTest() override { QRCodeGenerator::Release(); }

  std::vector<std::string> Shoot(const std::filesystem::path& file) {
    engine::ScreenCapture::CaptureScreenshot(file.string());
    Frames(1);
    return testing_support::DecodeQrImageFile(file);
  }
};

TEST_F(QrScreenshotTest, ThePlayersScreenshotReadsBackAndAReleasedTextureShowsNothing) {
  const std::string text = "https://example.com/invite?code=二维码&uid=10086";
  auto* canvas = MakeCanvas();
  auto* raw = MakeBox("QR", canvas, {0, 40}, {240, 240})->AddComponent<engine::RawImage>();
  raw->SetTexture(QRCodeGenerator::GenerateQRCodeTexture(text, 240, 240));

  const auto folder = BuildDir() / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(Shoot(folder / "qr-texture.png"), std::vector<std::string>{text});

  QRCodeGenerator::Release();
  testing_support::TempDir scratch;
  EXPECT_TRUE(Shoot(scratch.path() / "released.png").empty());
}

}  // namespace
