#pragma once

// Whether the files a database save writes must each reach the disk before
// they take their names. A lasting copy is one the user keeps. A working copy
// (the database folder inside an open project's working folder, which the
// project file is packed from and synced as a whole) is made again from that
// file after a crash, so syncing its files one by one buys nothing and costs
// a disk round trip each.

#include <cstdint>

namespace Archive {

enum class FileDurability : std::uint8_t { Lasting, WorkingCopy };

} // namespace Archive
