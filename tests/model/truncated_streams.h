#pragma once

// Checks that every truncation of a stream is reported: the load throws, or
// leaves the stream failed so that the owner's closing tag reports it.

#include "archive/binary_stream.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

namespace TestBytes {

template <class T>
void expectEveryTruncationFails(const QByteArray& bytes, quint16 version)
{
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        QByteArray copy = bytes.left(size);
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        Archive::BinaryInStream in;
        in.setDevice(&buffer);
        in.version = version;
        T object;
        bool reported = false;
        try {
            object.load(in);
            reported = in.hasFailed();
        } catch (const std::exception&) {
            reported = true;
        }
        EXPECT_TRUE(reported) << "truncated to " << size << " of " << bytes.size() << " bytes";
    }
}

} // namespace TestBytes
