#pragma once
// File and archive errors raised to the caller.
#include <stdexcept>
#include <string>

class IOException : public std::runtime_error {
 public:
  explicit IOException(const std::string& message) : std::runtime_error(message) {}
};

class FileNotFoundException : public IOException {
 public:
  explicit FileNotFoundException(const std::string& path) : IOException("Could not find file '" + path + "'.") {}
};
