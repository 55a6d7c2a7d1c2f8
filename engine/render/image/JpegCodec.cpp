// JPEG through libjpeg-turbo. Its fatal errors leave by longjmp, so the library state sits on the
// heap and the setjmp frames hold nothing with a destructor. A premature end of data is only a
// warning inside libjpeg (it pads the picture with grey); here it counts as a failed decode.
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <vector>

#include "engine/render/image/ImageIO.h"

namespace engine {
namespace {

struct JpegErrorManager {
  jpeg_error_mgr base{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = "unknown libjpeg error";
  bool truncated = false;
};

void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void JpegEmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  if (info->err->msg_code == JWRN_JPEG_EOF) manager->truncated = true;
  ++info->err->num_warnings;
}

void InstallErrorManager(JpegErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = JpegErrorExit;
  manager.base.emit_message = JpegEmitMessage;
}

struct JpegReadState {
  JpegErrorManager error;
  jpeg_decompress_struct info{};
  ImageData image;
  std::vector<std::uint8_t> inkRow;  // one CMYK scanline
};

// Ink to light as image viewers do it: each colour is what its ink and the black ink leave of
// the light, R = (255 − C)(255 − K) / 255. Adobe's writers store the inks inverted (255 − ink),
// which their APP14 marker announces.
void InkRowToRgba(const std::uint8_t* ink, Color32* out, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, ink += 4) {
    const unsigned k = inverted ? ink[3] : 255u - ink[3];
    auto light = [&](std::uint8_t value) {
      const unsigned c = inverted ? value : 255u - value;
      return static_cast<std::uint8_t>((c * k + 127) / 255);
    };
    out[x] = {light(ink[0]), light(ink[1]), light(ink[2]), 255};
  }
}

bool ReadJpegImage(JpegReadState& state, const std::uint8_t* data, std::size_t size) {
  jpeg_decompress_struct* info = &state.info;
  if (setjmp(state.error.jump)) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, data, static_cast<unsigned long>(size));
  jpeg_read_header(info, TRUE);
  if (const Status checked = image_io_detail::CheckDimensions(info->image_width, info->image_height); !checked) {
    std::snprintf(state.error.message, sizeof state.error.message, "%s", checked.error().c_str());
    return false;
  }
  // libjpeg turns YCCK into CMYK but not CMYK into RGB: that last step is done here.
  const bool ink = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = ink ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(info);
  const JDIMENSION width = info->output_width;
  const JDIMENSION height = info->output_height;
  state.image.width = static_cast<int>(width);
  state.image.height = static_cast<int>(height);
  state.image.hasAlpha = false;
  state.image.pixels.resize(static_cast<std::size_t>(width) * height);
  if (ink) state.inkRow.resize(static_cast<std::size_t>(width) * 4);
  while (info->output_scanline < height) {
    // Scanlines arrive top first; texture row 0 is the bottom.
    Color32* target = state.image.pixels.data() + static_cast<std::size_t>(height - 1 - info->output_scanline) * width;
    JSAMPROW row = ink ? state.inkRow.data() : reinterpret_cast<JSAMPROW>(target);
    if (jpeg_read_scanlines(info, &row, 1) != 1) break;
    if (ink) InkRowToRgba(state.inkRow.data(), target, width, info->saw_Adobe_marker);
  }
  jpeg_finish_decompress(info);
  if (state.error.truncated) {
    std::snprintf(state.error.message, sizeof state.error.message, "unexpected end of data (truncated JPEG)");
    return false;
  }
  return true;
}

constexpr std::size_t kJpegChunk = 16384;
// The size check shared with decoding also keeps encoded sides within libjpeg's limit.
static_assert(ImageIO::kMaxSide <= JPEG_MAX_DIMENSION);

struct VectorDestination {
  jpeg_destination_mgr pub{};
  std::vector<std::uint8_t>* out = nullptr;
  JOCTET buffer[kJpegChunk];
};

void DestinationInit(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = kJpegChunk;
}

boolean DestinationEmpty(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->out->insert(dest->out->end(), dest->buffer, dest->buffer + kJpegChunk);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = kJpegChunk;
  return TRUE;
}

void DestinationTerm(j_compress_ptr info) {
  auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
  dest->out->insert(dest->out->end(), dest->buffer, dest->buffer + (kJpegChunk - dest->pub.free_in_buffer));
}

struct JpegWriteState {
  JpegErrorManager error;
  jpeg_compress_struct info{};
  VectorDestination destination;
  std::vector<std::uint8_t> bytes;
};

bool WriteJpegImage(JpegWriteState& state, int width, int height, const Color32* pixels, int quality) {
  jpeg_compress_struct* info = &state.info;
  if (setjmp(state.error.jump)) return false;
  jpeg_create_compress(info);
  state.destination.out = &state.bytes;
  state.destination.pub.init_destination = DestinationInit;
  state.destination.pub.empty_output_buffer = DestinationEmpty;
  state.destination.pub.term_destination = DestinationTerm;
  info->dest = &state.destination.pub;
  info->image_width = static_cast<JDIMENSION>(width);
  info->image_height = static_cast<JDIMENSION>(height);
  info->input_components = 4;
  info->in_color_space = JCS_EXT_RGBX;  // the alpha byte is skipped
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  jpeg_start_compress(info, TRUE);
  while (info->next_scanline < info->image_height) {
    // The library only reads the row; the cast drops const for its API.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(
        pixels + static_cast<std::size_t>(height - 1 - static_cast<int>(info->next_scanline)) * width));
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  return true;
}

}  // namespace

Result<ImageData> ImageIO::DecodeJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
    return Error("JPEG decode failed: not a JPEG file");
  }
  auto state = std::make_unique<JpegReadState>();
  InstallErrorManager(state->error);
  state->info.err = &state->error.base;
  bool ok = ReadJpegImage(*state, bytes.data(), bytes.size());
  jpeg_destroy_decompress(&state->info);
  if (!ok) {
    return Error(std::string("JPEG decode failed: ") + state->error.message);
  }
  return std::move(state->image);
}

Result<std::vector<std::uint8_t>> ImageIO::EncodeJpeg(int width, int height, std::span<const Color32> pixels,
                                                      int quality) {
  if (!image_io_detail::CheckDimensions(width, height)) {
    return Error("JPEG encode failed: invalid size " + std::to_string(width) + "x" + std::to_string(height));
  }
  if (pixels.size() != static_cast<std::size_t>(width) * height) {
    return Error("JPEG encode failed: pixel count does not match the size");
  }
  auto state = std::make_unique<JpegWriteState>();
  InstallErrorManager(state->error);
  state->info.err = &state->error.base;
  bool ok = WriteJpegImage(*state, width, height, pixels.data(), std::clamp(quality, 1, 100));
  jpeg_destroy_compress(&state->info);
  if (!ok) {
    return Error(std::string("JPEG encode failed: ") + state->error.message);
  }
  return std::move(state->bytes);
}

}  // namespace engine
