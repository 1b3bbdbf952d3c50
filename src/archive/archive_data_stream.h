#pragma once

// The QDataStream settings of the archive's binary form, apart from the
// streams themselves so that the stored-type list, which writes a value to
// learn its stored name, needs no stream class.

class QDataStream;

namespace Archive {

// Pins a QDataStream to the archive's binary form.
void configureArchiveDataStream(QDataStream& stream);

} // namespace Archive
