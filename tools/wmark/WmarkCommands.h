#pragma once
// The three commands of wmark. Each writes its results to `out`, its complaints to `err`, and
// returns the process exit code.
#include <cstdio>

#include "tools/wmark/WmarkKeys.h"
#include "tools/wmark/WmarkOptions.h"

namespace wmark {

enum ExitCode : int {
  kDetected = 0,     // also: embed and tile succeeded
  kNotDetected = 1,  // some image is not confirmed
  kBadInput = 2,     // usage, unreadable or malformed image, unreadable key file
  kWriteFailed = 3,  // the output image could not be written (nothing half-written is left)
};

int RunEmbed(const Options& options, const Keys& keys, std::FILE* out, std::FILE* err);
int RunDetect(const Options& options, const Keys& keys, std::FILE* out, std::FILE* err);
int RunTile(const Options& options, const Keys& keys, std::FILE* out, std::FILE* err);

}  // namespace wmark
