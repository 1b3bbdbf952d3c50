#pragma once

#include "archive/object_base.h"

#include <QString>

namespace Archive {

// Writes one object into a file of its own, as a binary or a text stream of the
// given archive version. A null reference is stored as the "NULL" element.
// Returns false on any error.
bool saveFileObject(const PointerBase& object, const QString& path, bool binary,
                    quint16 version);

// Reads such a file back; null when the file is missing, unreadable, corrupt or
// newer than `newestAccepted`. The object is owned by the result, with sequence
// number and time stamp 0.
PointerBase openFileObject(const QString& path, bool binary, quint16 newestAccepted);

} // namespace Archive
