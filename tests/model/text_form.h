#pragma once

// The text-stream form of an object, for comparing objects after a round
// trip through the text stream, which keeps no difference between a null and
// an empty string or byte array.

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <QFile>

#include <gtest/gtest.h>

namespace TestBytes {

template <class T>
QByteArray textForm(const T& object)
{
    TestSupport::TempDir dir;
    const QString path = dir.file("object.tarnt");
    {
        Archive::TextOutStream out;
        out.open(path);
        out.beginTag(T::_getClassTag(), true);
        object.save(out);
        out.endTag(T::_getClassTag());
        out.close();
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Saves the object into a text stream, loads it back and expects the same text form.
template <class T>
void expectTextRoundTrip(const T& object)
{
    T loaded;
    textRoundTrip(object, loaded);
    EXPECT_EQ(textForm(loaded), textForm(object));
}

// The current binary form loads back to the same bytes, the text form to the
// same text, and every truncation of the bytes is reported.
template <class T>
void expectRoundTrips(const T& object)
{
    const QByteArray bytes = saveToBytes(object);
    T loaded;
    loadFrom(loaded, bytes, Archive::CurrentArchiveVersion);
    EXPECT_EQ(saveToBytes(loaded), bytes);
    expectTextRoundTrip(object);
    expectEveryTruncationFails<T>(bytes, Archive::CurrentArchiveVersion);
}

} // namespace TestBytes
