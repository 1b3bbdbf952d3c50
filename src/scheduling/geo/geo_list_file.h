#pragma once

// Reads one of the compiled-in location lists line by line. The lists are
// outside input as far as the reader is concerned: a file is read only up to
// a size limit, and an overlong line is skipped whole instead of being held.

#include <QString>

#include <cstdint>
#include <functional>

namespace Scheduling::Geo {

inline constexpr std::int64_t maxListFileBytes = 8 * 1024 * 1024;
inline constexpr int maxListLineBytes = 4096;

// Calls `line` with each line, without its line break, decoded as UTF-8.
// A file that cannot be opened gives no lines.
void forEachListLine(const QString& path, const std::function<void(const QString&)>& line);

// The folder with a trailing "/" and the file name.
QString listFilePath(const QString& folder, const QString& fileName);

} // namespace Scheduling::Geo
