#include "archive/archive_data_stream.h"

#include <QDataStream>

namespace Archive {

void configureArchiveDataStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_4); // data-stream version 16: fixed by the file format
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

} // namespace Archive
