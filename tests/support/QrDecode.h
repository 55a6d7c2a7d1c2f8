#pragma once
// Reads QR codes back with zbar (libzbar, in process), byte for byte: the scanner's binary mode
// returns the symbol's bytes without any charset guess.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace testing_support {

// Every QR symbol found in the PNG or JPEG image, in zbar's order; empty when none is found or
// the image does not decode.
std::vector<std::string> DecodeQrImage(std::span<const std::uint8_t> encodedImage);
std::vector<std::string> DecodeQrImageFile(const std::filesystem::path& path);

}  // namespace testing_support
