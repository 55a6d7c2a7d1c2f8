#pragma once
// Errors of the binary reader and of the helpers that read counts from a stream.
#include <stdexcept>
#include <string>

#include "core/files/IOException.h"

class EndOfStreamException : public IOException {
 public:
  EndOfStreamException() : IOException("Unable to read beyond the end of the stream.") {}
};

// A count read from the stream that no well-formed input carries.
class InvalidDataException : public std::runtime_error {
 public:
  explicit InvalidDataException(const std::string& what) : std::runtime_error(what) {}
};

// A negative element count where an array of that length would be made.
class OverflowException : public std::overflow_error {
 public:
  OverflowException() : std::overflow_error("Arithmetic operation resulted in an overflow.") {}
};
