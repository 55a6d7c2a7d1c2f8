#pragma once
// One detection result as one line of JSON, fields in the result's own order and under its own
// names, with the image's path first.
#include <string>

#include "watermark/WatermarkDetectionResult.h"

namespace wmark {

std::string ResultJson(const std::string& image, const Orvane::WaterMark::WatermarkDetectionResult& result);
// The line for an image that could not be read.
std::string ErrorJson(const std::string& image, const std::string& error);

}  // namespace wmark
