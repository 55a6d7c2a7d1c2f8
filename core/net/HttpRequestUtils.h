#pragma once
// HTTP GET with a cache-breaking time parameter, a time-out per attempt, retries with a delay
// in scaled game time between them, and cancellation; an asynchronous sequence on the frame loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/net/WebRequestScope.h"
#include "engine/loop/CancellationToken.h"
#include "engine/loop/Task.h"
#include "engine/net/HttpGetOptions.h"

class HttpRequestUtils {
 public:
  // The scope of the first successful attempt; when all fail, a scope holding the last
  // attempt's request (check its result), or holding nothing when that request could not be
  // created; null when `retryCount` is negative. Cancelling `token` ends the sequence with
  // OperationCanceledException.
  static engine::Task<std::unique_ptr<WebRequestScope>> Get(std::string url, int retryCount, int delayMs,
                                                            bool withTimeSuffix, int timeout,
                                                            engine::CancellationToken token = {});

  // As above, each attempt bounded and stored as `options` say (a resumed body file continues
  // from what the earlier attempts left in it).
  static engine::Task<std::unique_ptr<WebRequestScope>> Get(std::string url, int retryCount, int delayMs,
                                                            bool withTimeSuffix, engine::HttpGetOptions options,
                                                            engine::CancellationToken token = {});

  // `url` with "t=<seconds>" appended after "?" or, when it already holds one, "&".
  static std::string AppendTimeSuffix(std::string_view url, std::int64_t seconds);
  // Whole seconds of the current UTC time counted from 0001-01-01.
  static std::int64_t SecondsSinceYearOne();
};
