#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace dotaru {

// A small file read whole, safely whatever stands at its path: the open never blocks (a FIFO
// would wait for a writer), only a regular file is read (a device such as /dev/zero never
// ends) and never more than maxBytes. A symbolic link is followed to what it names.
namespace BoundedFile {

// Far beyond any real settings file: a dictionary of a hundred thousand words takes a few MB.
inline constexpr std::size_t maxBytes = std::size_t{8} << 20;  // 8 MiB

enum class Read { whole, absent, failed };

// The file's bytes in `bytes` (whole), no file (absent), or why it cannot be read, naming it,
// in `error` (failed).
Read read(const std::filesystem::path& file, std::string& bytes, std::string& error);

}  // namespace BoundedFile
}  // namespace dotaru
