/*
 * Carries out the embed, detect and tile commands with options and keys that are already parsed
 * and loaded. Embed and tile share one path: record and flags become a payload, the payload is
 * encoded, and the carrier key turns the codeword into a tile of floats. Embed adds that tile to
 * an image, while tile draws it as grey cells. Detect runs the other way, giving one detector the
 * same keys and printing a JSON line per image. Positional arguments are indexed without a check
 * here, so ParseOptions must have accepted their count first.
 */
#include "tools/wmark/WmarkCommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/OutputPath.h"
#include "engine/render/image/ImageIO.h"
#include "tools/wmark/WmarkResultJson.h"
#include "watermark/InvisibleWatermarkDetector.h"
#include "watermark/WatermarkCarrier.h"
#include "watermark/WatermarkCodewordCodec.h"
#include "watermark/WatermarkCoreConfig.h"
#include "watermark/WatermarkEmbedKernel.h"
#include "watermark/WatermarkPayload.h"
#include "watermark/WatermarkPayloadAuth.h"

namespace wmark {

namespace {

using namespace Orvane::WaterMark;

// Without a secret there is no tag to compute: the mark carries zeros, which no secret verifies.
WatermarkPayload MakePayload(const Options& options, const Keys& keys) {
  // Only tile can arrive without a record, since ParseOptions insists on one for embed; it then
  // draws record 0.
  const std::uint64_t record = options.record.value_or(0);
  WatermarkPayload::AuthTagArray tag{};
  if (!keys.serverSecret.empty())
    tag =
        WatermarkPayloadAuth::Generate(keys.serverSecret, WatermarkCoreConfig::AlgorithmVersion, options.flags, record);
  // Version, flags and record must be the same values the tag was computed over, or the tag would
  // not match its own payload.
  return WatermarkPayload(WatermarkCoreConfig::AlgorithmVersion, options.flags, record, tag);
}

// Used by both embed and tile, so equal record, flags and keys give the same pattern in a marked
// image and in the drawn tile. Strength is not part of it; embed applies that later.
std::vector<float> TileFor(const WatermarkPayload& payload, const Keys& keys) {
  return WatermarkCarrier(keys.carrierKey).BuildTile(WatermarkCodewordCodec::Encode(payload.ToBytes()));
}

void WarnWithoutSecret(const Keys& keys, std::FILE* err) {
  if (keys.serverSecret.empty())
    std::fprintf(err,
                 "wmark: no server secret (WATERMARK_SERVER_SECRET or --secret-file): the mark carries no "
                 "valid tag and will never be confirmed\n");
}

// Only regular files are images: a folder or a device would block or read as nothing.
engine::Result<engine::ImageData> LoadImage(const std::string& path) { return engine::ImageIO::LoadFile(path); }

// OUT must be a regular file or absent: the rename that writes it would replace a device node,
// FIFO, socket or folder.
bool CheckOutput(const std::string& path, std::FILE* err) {
  const std::string problem = engine::OutputPathProblem(path);
  // An empty text means there is no problem; otherwise it is a phrase that completes "is ..." in
  // the message.
  if (problem.empty()) return true;
  std::fprintf(err, "wmark: \"%s\" is %s; the output must be a regular file or absent\n", path.c_str(),
               problem.c_str());
  return false;
}

// A view, not a copy: it is valid only while the vector lives and is not resized. The length is in
// bytes, hence the multiplication.
std::span<const std::uint8_t> Bytes(const std::vector<engine::Color32>& pixels) {
  return {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(engine::Color32)};
}

}  // namespace

int RunEmbed(const Options& options, const Keys& keys, std::FILE* out, std::FILE* err) {
  const std::string& input = options.positional[0];
  const std::string& output = options.positional[1];
  // Checked before the input is loaded, so an unusable OUT costs no decoding or marking.
  if (!CheckOutput(output, err)) return kBadInput;
  engine::Result<engine::ImageData> image = LoadImage(input);
  if (!image) {
    std::fprintf(err, "wmark: %s\n", image.error().c_str());
    return kBadInput;
  }
  WarnWithoutSecret(keys, err);
  const WatermarkPayload payload = MakePayload(options, keys);
  const std::vector<float> tile = TileFor(payload, keys);
  const std::span<std::uint8_t> pixels{reinterpret_cast<std::uint8_t*>(image->pixels.data()),
                                       image->pixels.size() * sizeof(engine::Color32)};
  // Source and destination are the same span: the image is marked in place and the unmarked pixels
  // are gone afterwards.
  WatermarkEmbedKernel::EmbedRgba8(pixels, pixels, image->width, image->height, tile, WatermarkCoreConfig::TileSize,
                                   options.strength);
  if (const engine::Status saved = engine::ImageIO::SavePng(output, image->width, image->height, image->pixels);
      !saved) {
    std::fprintf(err, "wmark: %s\n", saved.error().c_str());
    return kWriteFailed;
  }
  // Filled in only to borrow RecordIdHex, so embed prints the record in the same form as detect's
  // JSON line.
  WatermarkDetectionResult shown;
  shown.RecordId = payload.RecordId();
  std::fprintf(out, "marked %s (%dx%d) with record %s, flags %u, strength %g\n", output.c_str(), image->width,
               image->height, shown.RecordIdHex().c_str(), static_cast<unsigned>(payload.Flags()),
               static_cast<double>(options.strength));
  return kDetected;
}

int RunDetect(const Options& options, const Keys& keys, std::FILE* out, std::FILE* err) {
  InvisibleWatermarkDetector detector;
  detector.CarrierKey = keys.carrierKey;
  detector.ServerSecret = keys.serverSecret;
  bool badInput = false, allConfirmed = true;
  for (const std::string& path : options.positional) {
    const engine::Result<engine::ImageData> image = LoadImage(path);
    if (!image) {
      std::fprintf(err, "wmark: %s\n", image.error().c_str());
      // The failure also gets a line on the result stream, so a reader of that stream finds one
      // line for each path, in argument order.
      std::fprintf(out, "%s\n", ErrorJson(path, image.error()).c_str());
      badInput = true;
      continue;
    }
    const WatermarkDetectionResult result =
        detector.Detect(InvisibleWatermarkDetector::LumaFromRgba32(Bytes(image->pixels)), image->width, image->height);
    std::fprintf(out, "%s\n", ResultJson(path, result).c_str());
    // Flushed per image, so a reader on a pipe sees each result before the next image is worked
    // on.
    std::fflush(out);
    if (result.Status != WatermarkDetectionStatusEnum::Confirmed) allConfirmed = false;
  }
  // Bad input outranks a missing mark: one unreadable image among confirmed or unconfirmed ones
  // makes the exit code 2, though the others were still examined.
  if (badInput) return kBadInput;
  return allConfirmed ? kDetected : kNotDetected;
}

int RunTile(const Options& options, const Keys& keys, std::FILE* out, std::FILE* err) {
  const std::string& output = options.positional[0];
  if (!CheckOutput(output, err)) return kBadInput;
  WarnWithoutSecret(keys, err);
  const std::vector<float> tile = TileFor(MakePayload(options, keys), keys);
  // The values are a few 1/255 steps either side of zero: stretch the sync amplitude (the
  // largest) to the full grey range so the cells show.
  constexpr int side = WatermarkCoreConfig::TileSize;
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(side) * side);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // A value of +SyncStrength gives 255, −SyncStrength gives 0, and zero gives 127.5, which
    // lround takes to 128.
    const float grey = 127.5f + tile[i] / WatermarkCoreConfig::SyncStrength * 127.5f;
    // The clamp must come before the narrowing cast: a cell at 1.1 times SyncStrength gives 268,
    // which would wrap to a dark 12 instead of staying at 255.
    const auto v = static_cast<std::uint8_t>(std::clamp(std::lround(grey), 0l, 255l));
    pixels[i] = {v, v, v, 255};
  }
  if (const engine::Status saved = engine::ImageIO::SavePng(output, side, side, pixels); !saved) {
    std::fprintf(err, "wmark: %s\n", saved.error().c_str());
    return kWriteFailed;
  }
  std::fprintf(out, "wrote the %dx%d carrier tile to %s\n", side, side, output.c_str());
  return kDetected;
}

}  // namespace wmark
