/*
 * Pins down the byte layout, ordering and stream behaviour of the hardware resource records.
 * Numbered records are a 4-byte number followed by a two-byte key, serial records just the key.
 * The expected bytes are written out, so a change of layout fails here even if writing and reading
 * still agree with each other.
 */
#include "io_modules/objects/iom_hardware_resources.h"

#include <QBuffer>
#include <QDataStream>
#include <QVariant>

#include <gtest/gtest.h>

namespace HardwareResourcesTestFile {

template <class T>
QByteArray bytesOf(const T& value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed stream version keeps the bytes the same when Qt's default version changes.
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    return bytes;
}

TEST(HardwareResources, EmptyRecordsStreamAsTheNoResourceKey)
{
    EXPECT_EQ(bytesOf(DigitalInputResource()).toHex(' '), "00 00 00 00 ff 00");
    EXPECT_EQ(bytesOf(SerialResource()).toHex(' '), "ff 00");
}

TEST(HardwareResources, NumberedRecordsStreamTheNumberFirstAndReadBack)
{
    // The number 5 takes four bytes, high byte first, then the key follows as 64 (100) and 02.
    const DigitalOutputResource output({100, 2}, 5);
    const QByteArray bytes = bytesOf(output);
    EXPECT_EQ(bytes.toHex(' '), "00 00 00 05 64 02");
    DigitalOutputResource read;
    QDataStream in(bytes);
    in >> read;
    // Neither record sorts before the other, which is how ordered containers recognise equal keys.
    EXPECT_FALSE(read < output || output < read);
    EXPECT_EQ(read.getKey(), output.getKey());
}

TEST(HardwareResources, NumbersCompareUnsigned)
{
    // As an unsigned value -1 is the largest 32-bit number, so it sorts after 7 and 8 under the
    // same key.
    const DigitalInputResource seven({1, 0}, 7), eight({1, 0}, 8), negative({1, 0}, -1);
    EXPECT_TRUE(seven < eight);
    EXPECT_TRUE(eight < negative);
    EXPECT_TRUE(seven < negative);
    EXPECT_TRUE(DigitalInputResource({0, 9}, -1) < seven); // the key decides first
}

TEST(HardwareResources, SerialRecordsOrderByBothBytes)
{
    EXPECT_TRUE(SerialResource({1, 200}) < SerialResource({2, 0}));
    EXPECT_EQ(SerialResource({1, 200}), SerialResource({1, 200}));
    EXPECT_NE(SerialResource({1, 200}), SerialResource({1, 201}));
}

TEST(HardwareResources, ATruncatedReadLeavesKeyZeroAndAFailedStream)
{
    const QByteArray one("\x07", 1);
    QDataStream serialIn(one);
    SerialResource serial;
    // The first byte could be read, yet the key must end as 0, 0 and not as a half-read 7, 0.
    serialIn >> serial;
    EXPECT_EQ(serialIn.status(), QDataStream::ReadPastEnd);
    EXPECT_EQ(serial.getKey(), (IoM::ResourceKey{0, 0}));

    // A full record has 6 bytes, so lengths 0 to 5 cover each possible cut, inside the number and
    // inside the key.
    for (int size = 0; size < 6; ++size) {
        const QByteArray cut = bytesOf(AnalogInputResource({100, 3}, 9)).left(size);
        QDataStream in(cut);
        AnalogInputResource read({5, 5}, 5);
        in >> read;
        EXPECT_EQ(in.status(), QDataStream::ReadPastEnd) << size;
    }
}

TEST(HardwareResources, RecordsTravelInAVariant)
{
    // A QVariant streams a custom type by its name, so the name must be registered before the
    // value can be read back.
    IoM::registerResourceMetaTypes();
    EXPECT_TRUE(QMetaType::fromName("DigitalInputResource").isValid());
    EXPECT_TRUE(QMetaType::fromName("SerialResource").isValid());
    const QVariant variant = QVariant::fromValue(SerialResource({100, 1}));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << variant;
    }
    QDataStream in(bytes);
    QVariant read;
    in >> read;
    EXPECT_EQ(read.value<SerialResource>(), SerialResource({100, 1}));
}

} // namespace HardwareResourcesTestFile
