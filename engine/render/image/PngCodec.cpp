// PNG through libpng. libpng reports errors by longjmp, so each routine that calls it keeps its
// C++ state on the heap behind a pointer fixed before setjmp, and nothing with a destructor lives in
// the frames that a longjmp skips.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/render/image/ImageIO.h"

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes for row IO");

struct PngErrorState {
  char message[200] = "unknown libpng error";
};

void PngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {
  // Warnings (unknown profiles, benign ancillary-chunk problems) do not stop decoding.
}

struct PngReadState {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  PngErrorState error;
  ImageData image;
  std::vector<png_bytep> rows;
  std::string limitReason;
};

void PngRead(png_structp png, png_bytep out, png_size_t count) {
  auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
  if (state->size - state->offset < count) png_error(png, "unexpected end of data (truncated PNG)");
  std::memcpy(out, state->data + state->offset, count);
  state->offset += count;
}

// Returns false with state.error set on any libpng error.
bool ReadPngImage(png_structp png, png_infop info, PngReadState& state) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &state, PngRead);
  png_set_user_limits(png, ImageIO::kMaxSide, ImageIO::kMaxSide);
  png_read_info(png, info);

  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  // The check's result is gone before png_error jumps: a jump skips destructors.
  if (const Status checked = image_io_detail::CheckDimensions(width, height); !checked) {
    state.limitReason = checked.error();
  }
  if (!state.limitReason.empty()) png_error(png, state.limitReason.c_str());

  int colorType = png_get_color_type(png, info);
  bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  state.image.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;

  png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!state.image.hasAlpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) png_error(png, "unsupported PNG pixel layout");

  state.image.width = static_cast<int>(width);
  state.image.height = static_cast<int>(height);
  state.image.pixels.resize(static_cast<std::size_t>(width) * height);
  state.rows.resize(height);
  // Files store the top row first; textures keep the bottom row first.
  for (png_uint_32 i = 0; i < height; ++i) {
    state.rows[i] =
        reinterpret_cast<png_bytep>(state.image.pixels.data() + static_cast<std::size_t>(height - 1 - i) * width);
  }
  png_read_image(png, state.rows.data());
  png_read_end(png, nullptr);
  return true;
}

struct PngWriteState {
  PngErrorState error;
  std::vector<std::uint8_t> bytes;
  std::vector<png_bytep> rows;
};

void PngWrite(png_structp png, png_bytep data, png_size_t count) {
  auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
  state->bytes.insert(state->bytes.end(), data, data + count);
}

void PngFlush(png_structp) {}

bool WritePngImage(png_structp png, png_infop info, PngWriteState& state, int width, int height,
                   const Color32* pixels) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &state, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Screenshots are written while the game runs: the fast deflate level and no row filter, the
  // fastest and (for watermarked frames, whose noise defeats the filters) also the smallest.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  state.rows.resize(static_cast<std::size_t>(height));
  for (int i = 0; i < height; ++i) {
    // libpng does not write through row pointers; the cast only drops const for its API.
    state.rows[i] =
        reinterpret_cast<png_bytep>(const_cast<Color32*>(pixels + static_cast<std::size_t>(height - 1 - i) * width));
  }
  png_write_image(png, state.rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

Result<ImageData> ImageIO::DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    return Error("PNG decode failed: not a PNG file");
  }
  auto state = std::make_unique<PngReadState>();
  state->data = bytes.data();
  state->size = bytes.size();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->error, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
    return Error("PNG decode failed: out of memory");
  }
  bool ok = ReadPngImage(png, info, *state);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    return Error(std::string("PNG decode failed: ") + state->error.message);
  }
  return std::move(state->image);
}

Result<std::vector<std::uint8_t>> ImageIO::EncodePng(int width, int height, std::span<const Color32> pixels) {
  if (!image_io_detail::CheckDimensions(width, height)) {
    return Error("PNG encode failed: invalid size " + std::to_string(width) + "x" + std::to_string(height));
  }
  if (pixels.size() != static_cast<std::size_t>(width) * height) {
    return Error("PNG encode failed: pixel count does not match the size");
  }
  auto state = std::make_unique<PngWriteState>();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state->error, PngError, PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(png ? &png : nullptr, nullptr);
    return Error("PNG encode failed: out of memory");
  }
  bool ok = WritePngImage(png, info, *state, width, height, pixels.data());
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    return Error(std::string("PNG encode failed: ") + state->error.message);
  }
  return std::move(state->bytes);
}

}  // namespace engine
