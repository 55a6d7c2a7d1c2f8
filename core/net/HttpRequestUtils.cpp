/*
 * Fetches a URL by GET in a loop of attempts and gives the outcome to the caller inside a
 * WebRequestScope. The overload taking a time-out only packs it into options and awaits the other
 * one, which builds the address, starts the request, waits, and then returns, retries or passes a
 * cancellation on. No state is kept between calls; a request belongs to the loop until it is
 * disposed or moved into the scope.
 */
#include "core/net/HttpRequestUtils.h"

#include <chrono>
#include <exception>

#include "core/log/StringFormat.h"
#include "core/log/TDebug.h"
#include "engine/net/HttpService.h"

namespace {

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kSecondsFromYearOneToUnixEpoch = 62135596800;

}  // namespace

std::int64_t HttpRequestUtils::SecondsSinceYearOne() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::floor<std::chrono::seconds>(now).count() + kSecondsFromYearOneToUnixEpoch;
}

std::string HttpRequestUtils::AppendTimeSuffix(std::string_view url, std::int64_t seconds) {
  const char* separator = url.find('?') != std::string_view::npos ? "&" : "?";
  return StringFormat::Format("{0}{1}t={2}", {url, separator, seconds});
}

engine::Task<std::unique_ptr<WebRequestScope>> HttpRequestUtils::Get(std::string url, int retryCount, int delayMs,
                                                                     bool withTimeSuffix, int timeout,
                                                                     engine::CancellationToken token) {
  engine::HttpGetOptions options;
  options.timeoutSeconds = timeout;
  co_return co_await Get(std::move(url), retryCount, delayMs, withTimeSuffix, std::move(options), std::move(token));
}

engine::Task<std::unique_ptr<WebRequestScope>> HttpRequestUtils::Get(std::string url, int retryCount, int delayMs,
                                                                     bool withTimeSuffix,
                                                                     engine::HttpGetOptions options,
                                                                     engine::CancellationToken token) {
  // `retryCount` counts the tries after the first: 2 gives attempts 0, 1 and 2.
  for (int attempt = 0; attempt <= retryCount; ++attempt) {
    // The time is taken anew for every attempt, so a cache in between never answers a retry.
    const std::string requestUrl = withTimeSuffix ? AppendTimeSuffix(url, SecondsSinceYearOne()) : url;
    // Declared outside the try so that the code after it can dispose the request or hand it over;
    // it stays empty when Get throws.
    engine::HttpRequestHandle request;
    try {
      request = engine::HttpService::Current().Get(requestUrl, options);
      co_await engine::WaitForRequestAsync(request, token);
      if (request->succeeded()) co_return std::make_unique<WebRequestScope>(std::move(request));
      TDebug::Log("请求失败: " + requestUrl + "\nError: " + request->error() + "\n" +
                  StringFormat::Format("Code: {0}", {static_cast<std::int64_t>(request->responseCode())}));
    } catch (const engine::OperationCanceledException&) {
      // Rethrown rather than counted as a failed attempt, so no retry follows a cancellation.
      request.Dispose();
      TDebug::Log("请求取消");
      throw;
    } catch (const std::exception& error) {
      TDebug::LogError(StringFormat::Format("请求异常:url:{0},error:{1}", {url, error.what()}));
    }
    if (attempt < retryCount) {
      request.Dispose();
      // The wait sits after the try because co_await is not allowed inside a catch handler; 1500
      // ms becomes 1.5 s.
      co_await engine::Delay(static_cast<float>(delayMs) / 1000.0f, false, token);
    } else {
      // The last failed request is not disposed, so the caller can still read its error and code.
      co_return std::make_unique<WebRequestScope>(std::move(request));
    }
  }
  co_return nullptr;  // only a negative retryCount gets here: no attempt is made
}
