// QR textures: the level table, codes read back by zbar byte for byte, the module matrix against
// the encoder's own, the shared texture's life and the errors that leave it alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <qrencode.h>

#include "core/qr/QRCodeGenerator.h"
#include "core/util/Exceptions.h"
#include "support/QrDecode.h"

namespace {

using testing_support::DecodeQrImage;

std::vector<std::string> Decode(const engine::Texture2D& texture) { return DecodeQrImage(texture.EncodeToPNG()); }

class QRCodeGeneratorTest : public ::testing::Test {
 protected:
  void TearDown() override { QRCodeGenerator::Release(); }
};

TEST(QRCodeLevelTest, UpperCasedLOrQOrHElseM) {
  const std::pair<const char*, QrErrorCorrection> cases[] = {
      {"q", QrErrorCorrection::Q}, {"h", QrErrorCorrection::H}, {"L", QrErrorCorrection::L},
      {"l", QrErrorCorrection::L}, {"H", QrErrorCorrection::H}, {"M", QrErrorCorrection::M},
      {"", QrErrorCorrection::M},  {"x", QrErrorCorrection::M}, {"LL", QrErrorCorrection::M},
      {" q", QrErrorCorrection::M}};
  for (const auto& [text, level] : cases) EXPECT_EQ(QRCodeGenerator::GetErrorCorrectionLevel(text), level) << text;
}

const std::string kTexts[] = {
    "Hello, QR 123",
    "https://example.com/Path?Query=AbC&n=42#Top",
    "二维码测试：扫码领取奖励",
    std::string("nul\0inside", 10),
};

TEST(QRCodeDecodeTest, EveryLevelReadsBackByteForByte) {
  for (const QrErrorCorrection level :
       {QrErrorCorrection::L, QrErrorCorrection::M, QrErrorCorrection::Q, QrErrorCorrection::H}) {
    for (const std::string& text : kTexts) {
      auto matrix = EncodeQrMatrix(text, level);
      ASSERT_TRUE(matrix) << matrix.error();
      engine::Texture2D texture(300, 300);
      ASSERT_TRUE(DrawQrMatrix(*matrix, QRCodeGenerator::kMargin, texture));
      EXPECT_EQ(Decode(texture), std::vector<std::string>{text}) << "level " << static_cast<int>(level);
    }
  }
}

TEST_F(QRCodeGeneratorTest, NonSquareTexturesReadBack) {
  for (const auto& [w, h] : {std::pair{320, 200}, std::pair{160, 400}}) {
    for (const std::string& text : kTexts) {
      auto texture = QRCodeGenerator::GenerateQRCodeTexture(text, w, h);
      ASSERT_EQ(texture->width(), w);
      ASSERT_EQ(texture->height(), h);
      EXPECT_EQ(Decode(*texture), std::vector<std::string>{text}) << w << "x" << h;
    }
  }
}

// The texture holds the encoder's own matrix at level M, whole modules centred on white, the
// encoder's first row at the top of the texture (texture row 0 is the bottom).
TEST_F(QRCodeGeneratorTest, TextureHoldsTheEncodersMatrixTopRowUp) {
  const char* text = "Matrix-Check 0042";
  std::unique_ptr<QRcode, decltype(&QRcode_free)> own(QRcode_encodeString(text, 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                      &QRcode_free);
  ASSERT_TRUE(own);
  const int n = own->width;  // 21 modules for version 1
  const int width = 130, height = 101;
  const int scale = height / (n + 2);
  auto texture = QRCodeGenerator::GenerateQRCodeTexture(text, width, height);
  const int left = (width - (n + 2) * scale) / 2;
  const int top = (height - (n + 2) * scale) / 2;
  auto fromTop = [&](int x, int y) { return texture->GetPixel(x, height - 1 - y); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = (x - left) / scale - 1, r = (y - top) / scale - 1;
      const bool inSymbol = x >= left + scale && y >= top + scale && c < n && r < n;
      const bool dark = inSymbol && (own->data[r * n + c] & 1);
      ASSERT_EQ(fromTop(x, y), dark ? engine::Color::black() : engine::Color::white()) << x << "," << y;
    }
  }
  // Upright as the standard draws it: finder corners at the top left and top right, and the
  // always-dark module in column 8, eight rows above the bottom.
  auto module = [&](int c, int r) { return fromTop(left + (c + 1) * scale, top + (r + 1) * scale); };
  EXPECT_EQ(module(0, 0), engine::Color::black());
  EXPECT_EQ(module(n - 1, 0), engine::Color::black());
  EXPECT_EQ(module(8, n - 8), engine::Color::black());
}

TEST_F(QRCodeGeneratorTest, SameSizeSharesOneTextureHoldingTheLatestCode) {
  auto first = QRCodeGenerator::GenerateQRCodeTexture("first", 200, 200);
  const auto updates = first->updateCount();
  auto second = QRCodeGenerator::GenerateQRCodeTexture("second", 200, 200);
  EXPECT_EQ(second, first);
  EXPECT_GT(second->updateCount(), updates) << "applied again";
  EXPECT_EQ(Decode(*first), std::vector<std::string>{"second"});
}

TEST_F(QRCodeGeneratorTest, ReleaseOrAnotherSizeMakesANewTextureAndRetiresTheOld) {
  auto first = QRCodeGenerator::GenerateQRCodeTexture("one", 200, 200);
  QRCodeGenerator::Release();
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_FALSE(engine::IsAlive(first));
  EXPECT_EQ(first->width(), 0);
  EXPECT_TRUE(first->pixels32().empty());

  auto second = QRCodeGenerator::GenerateQRCodeTexture("two", 120, 90);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->width(), 120);
  EXPECT_EQ(second->height(), 90);
  EXPECT_EQ(Decode(*second), std::vector<std::string>{"two"});

  auto third = QRCodeGenerator::GenerateQRCodeTexture("three", 240, 180);
  EXPECT_NE(third, second);
  EXPECT_TRUE(second->isDestroyed()) << "never pixels of one size in a texture of another";
  EXPECT_EQ(third->width(), 240);
  EXPECT_EQ(Decode(*third), std::vector<std::string>{"three"});
  QRCodeGenerator::Release();
  QRCodeGenerator::Release();  // nothing left to release
}

TEST_F(QRCodeGeneratorTest, RefusedCallsLeaveTheSharedTextureAsItWas) {
  auto kept = QRCodeGenerator::GenerateQRCodeTexture("kept", 100, 100);
  const std::vector<engine::Color32> before = kept->GetPixels32();
  const std::string tooLong(3000, 'x');  // over the 2331 bytes version 40 holds at level M

  struct Case {
    std::string text;
    int width, height;
    bool encoder;
  };
  const Case cases[] = {
      {"a", 0, 100, false},  {"a", 100, -5, false},     {"a", 22, 100, false},  // 21 + 2 modules need 23 pixels
      {"a", 100, 22, false}, {tooLong, 100, 100, true}, {"", 100, 100, true},
  };
  for (const Case& c : cases) {
    if (c.encoder)
      EXPECT_THROW(QRCodeGenerator::GenerateQRCodeTexture(c.text, c.width, c.height), QrEncodeException)
          << c.text.size();
    else
      EXPECT_THROW(QRCodeGenerator::GenerateQRCodeTexture(c.text, c.width, c.height), ArgumentOutOfRangeException)
          << c.width << "x" << c.height;
  }
  EXPECT_FALSE(kept->isDestroyed());
  EXPECT_EQ(kept->GetPixels32(), before);
  EXPECT_EQ(QRCodeGenerator::GenerateQRCodeTexture("a", 23, 23)->width(), 23) << "one pixel per module fits";
}

}  // namespace
