#pragma once

#include <stdexcept>

namespace vantle::pkg {

/// Every failure of the package library, apart from `std::bad_alloc`.
class PackageException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A file operation failed, or the file does not hold the zip records that it should.
class PackageIOException : public PackageException {
 public:
  using PackageException::PackageException;
};

inline constexpr const char* kEntryNotFound = "Entry not found";
inline constexpr const char* kIllegalSeek = "illegal seek parameter";
inline constexpr const char* kIllegalState = "illegal state";
inline constexpr const char* kNameEndsInSlash = "File name must not end in \"/\"";
inline constexpr const char* kNotADirectory = "not a directory";
inline constexpr const char* kNotAFile = "not a file";
inline constexpr const char* kUnimplemented = "unimplemented";

}  // namespace vantle::pkg
