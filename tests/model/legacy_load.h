#pragma once

// Loads objects as the array reader of a project load does: the object id and
// the load's legacy-data record in the stream's out-of-band values.

#include "model/legacy_streamed_data.h"

#include "stream_bytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestBytes {

// Loads `object` from the bytes as data of the given archive version with the
// record attached; fails the test unless every byte was read and the stream
// is left sound.
template <class T>
void loadWithLegacy(T& object, const QByteArray& bytes, quint16 version, std::uint32_t objectId,
                    const std::shared_ptr<LegacyStreamedData>& legacy)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    in.version = version;
    in.setOOBData(Archive::OOBObjectId, QVariant::fromValue<quint32>(objectId));
    LegacyStreamedData::attachTo(in, legacy);
    object.load(in);
    EXPECT_EQ(buffer.bytesAvailable(), 0) << "bytes left unread";
    EXPECT_FALSE(in.hasFailed());
}

// The same with a record the caller keeps.
template <class T>
void loadWithLegacy(T& object, const QByteArray& bytes, quint16 version, std::uint32_t objectId,
                    LegacyStreamedData& legacy)
{
    loadWithLegacy(object, bytes, version, objectId,
                   std::shared_ptr<LegacyStreamedData>(&legacy, [](LegacyStreamedData*) {}));
}

} // namespace TestBytes
