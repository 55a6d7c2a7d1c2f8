#pragma once
// Errors the game code raises where a lookup finds nothing or an argument is out of range.
#include <stdexcept>
#include <string>

class NullReferenceException : public std::runtime_error {
 public:
  explicit NullReferenceException(const std::string& what = "Object reference not set to an instance of an object.")
      : std::runtime_error("NullReferenceException: " + what) {}
};

class ArgumentException : public std::invalid_argument {
 public:
  ArgumentException(const std::string& what, const std::string& paramName)
      : std::invalid_argument("ArgumentException: " + what +
                              (paramName.empty() ? "" : " (Parameter '" + paramName + "')")),
        m_paramName(paramName) {}
  const std::string& ParamName() const { return m_paramName; }

 private:
  std::string m_paramName;
};

class ArgumentOutOfRangeException : public std::out_of_range {
 public:
  explicit ArgumentOutOfRangeException(const std::string& paramName,
                                       const std::string& what = "Index was out of range.")
      : std::out_of_range("ArgumentOutOfRangeException: " + what + " (Parameter '" + paramName + "')") {}
};

class NotSupportedException : public std::runtime_error {
 public:
  explicit NotSupportedException(const std::string& what) : std::runtime_error("NotSupportedException: " + what) {}
};
