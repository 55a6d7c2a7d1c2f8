// CMYK JPEGs (as print and photo tools write them) decode to the colours image viewers show,
// with and without Adobe's marker that announces inverted inks.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/render/image/ImageIO.h"

namespace {

// A solid width × height CMYK JPEG; each pixel holds `stored` as the encoder is given it.
std::vector<std::uint8_t> CmykJpeg(int width, int height, std::array<std::uint8_t, 4> stored, bool adobeMarker) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, adobeMarker ? JCS_YCCK : JCS_CMYK);
  info.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x) row.insert(row.end(), stored.begin(), stored.end());
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

}  // namespace

TEST(JpegCmyk, DecodesToTheColoursViewersShow) {
  struct Case {
    const char* name;
    std::array<std::uint8_t, 4> stored;
    bool adobeMarker;
    engine::Color32 expected;
  };
  // Light left by the inks: R = (255 - C)(255 - K) / 255, and so on.
  const Case cases[] = {
      {"inks, no marker", {55, 155, 205, 0}, false, {200, 100, 50, 255}},
      {"inks with black, no marker", {0, 255, 255, 128}, false, {127, 0, 0, 255}},
      {"inverted inks, Adobe marker", {200, 100, 50, 255}, true, {200, 100, 50, 255}},
      {"inverted inks with black, Adobe marker", {255, 0, 0, 127}, true, {127, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    const auto image = engine::ImageIO::Decode(CmykJpeg(16, 8, c.stored, c.adobeMarker));
    ASSERT_TRUE(image) << c.name << ": " << image.error();
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_FALSE(image->hasAlpha);
    for (const engine::Color32& pixel : image->pixels) {
      // JPEG is lossy: a few steps either way.
      EXPECT_NEAR(pixel.r, c.expected.r, 3) << c.name;
      EXPECT_NEAR(pixel.g, c.expected.g, 3) << c.name;
      EXPECT_NEAR(pixel.b, c.expected.b, 3) << c.name;
      EXPECT_EQ(pixel.a, 255) << c.name;
    }
  }
}
