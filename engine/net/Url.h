#pragma once
// URL building with proper escaping, so values from settings, documents or users can never
// change the shape of a request (add a path level, a parameter or a fragment).
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte except the unreserved set A-Z a-z 0-9 - . _ ~ (so "/", "?",
// "&", "=", "#", "%" and spaces are all encoded; UTF-8 text is encoded byte by byte).
std::string EscapeUrlComponent(std::string_view text);

// A single path level: as above, and additionally "." and ".." are encoded as "%2E" /
// "%2E%2E" so that a value can never climb out of its place in the path.
std::string EscapePathSegment(std::string_view segment);

// Decodes %XX escapes; "+" stays "+". Returns false (and leaves `out` unspecified) on a
// malformed escape.
bool UnescapeUrlComponent(std::string_view text, std::string& out);

// Appends each segment, escaped, after exactly one "/" each: ("http://h/a/", {"b c"}) gives
// "http://h/a/b%20c". Any query or fragment already on `base` stays at the end.
std::string AppendPathSegments(std::string_view base, std::initializer_list<std::string_view> segments);

// Adds key=value (both escaped) to the query: "?" when the URL has no query yet, "&"
// otherwise; placed before any "#fragment".
std::string AppendQueryParameter(std::string_view url, std::string_view key, std::string_view value);

}  // namespace engine
