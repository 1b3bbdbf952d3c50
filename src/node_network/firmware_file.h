#pragma once

// A firmware bundle as the program ships it: a regular, non-empty file, with
// the lowercase hexadecimal SHA-256 digest of its content in a file of the
// same name followed by ".sha256" beside it (the digest first, as sha256sum
// writes it). A search-path name ("firmware:kvq.app") resolves like any
// other; the search-path prefix alone names the folder, never a bundle.
// Nothing is sent to a device before the content matched its digest.

#include <QString>

#include <cstdint>

class QFile;

namespace FirmwareFile {

enum class State : std::uint8_t {
    Ready,
    // Not a regular file, empty, or unreadable.
    Missing,
    // No readable digest beside it.
    NoChecksum,
    // The content does not match the digest.
    Damaged,
};

// The digest file is read up to this size; a longer one is not a digest.
constexpr qint64 MaxChecksumFileSize = 1024;

QString checksumPath(const QString& path);
// Cheap: a regular, non-empty file with a digest file beside it. Reads
// neither.
bool isPresent(const QString& path);
// Opens the file's bundle for reading, reads it whole in blocks and compares
// its digest; Ready leaves it open at its start, so that what is sent is
// what was checked. Any other state leaves it closed.
State open(QFile& file);
// The state open() would find, the file left closed: what a helper tells
// before anything is asked of the user.
State check(const QString& path);

} // namespace FirmwareFile
