#include "node_network/frame_reader.h"

#include <QIODevice>

#include <gtest/gtest.h>

#include <vector>

namespace FrameReaderTestFile {

// A sequential device whose bytes arrive when the test feeds them, as on a
// socket.
class FeedDevice : public QIODevice
{
public:
    FeedDevice() { open(QIODevice::ReadOnly); }
    void feed(const QByteArray& bytes) { m_pending.append(bytes); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_pending.size() + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 n = std::min<qint64>(size, m_pending.size());
        std::memcpy(data, m_pending.constData(), static_cast<std::size_t>(n));
        m_pending.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
};

QByteArray frame(int length, char type = 33, char fill = 'b')
{
    QByteArray bytes = QByteArray::fromHex("93817F5D0000");
    bytes.append(char((length >> 8) & 0xFF));
    bytes.append(char(length & 0xFF));
    bytes.append('\0');
    bytes.append(type);
    bytes.append(2, '\0');
    if (length > 12)
        bytes.append(QByteArray(length - 12, fill));
    return bytes;
}

// The ready-read loop of a connection: every complete frame while bytes remain.
std::vector<QByteArray> readAll(FeedDevice& device, FrameState& state)
{
    std::vector<QByteArray> frames;
    int guard = 0;
    while (device.bytesAvailable() > 0 && ++guard < 100000) {
        const qint64 before = device.bytesAvailable();
        if (const QByteArray* complete = readFrame(device, state))
            frames.push_back(*complete);
        else if (device.bytesAvailable() >= before)
            break;
    }
    EXPECT_LT(guard, 100000) << "the reader did not make progress";
    return frames;
}

TEST(FrameReader, OneByteAtATimeIsDeliveredOnceAfterTheLastByte)
{
    FeedDevice device;
    FrameState state;
    const QByteArray message = frame(40);
    int delivered = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        device.feed(message.mid(i, 1));
        const QByteArray* complete = readFrame(device, state);
        if (complete) {
            ++delivered;
            EXPECT_EQ(i, message.size() - 1);
            EXPECT_EQ(*complete, message);
        }
    }
    EXPECT_EQ(delivered, 1);
}

TEST(FrameReader, StreamsOfFramesGarbageAndLimits)
{
    struct Case
    {
        const char* name;
        QByteArray stream;
        std::vector<QByteArray> frames;
    };
    const QByteArray a = frame(20, 33, 'a');
    const QByteArray b = frame(12, 6);
    const QByteArray max = frame(10000);
    const QByteArray oversize = frame(10001);
    const QByteArray shortHeader = frame(11).left(12);
    const Case cases[] = {
        {"two frames in one read", a + b, {a, b}},
        {"garbage before a frame", QByteArray("\x01\x93\x81 junk") + a, {a}},
        {"header-only frame", b, {b}},
        {"10000 bytes", max, {max}},
        {"10001 bytes dropped, the next found", oversize + a, {a}},
        {"length below 12 dropped, the next found", shortHeader + a, {a}},
        {"93 93 81 7F 5D is no start", QByteArray::fromHex("9393817F5D") + frame(12).mid(4), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedDevice device;
        FrameState state;
        device.feed(c.stream);
        EXPECT_EQ(readAll(device, state), c.frames);
    }
}

TEST(FrameReader, ResetStartsOverWithTheMagic)
{
    FeedDevice device;
    FrameState state;
    const QByteArray a = frame(30);
    device.feed(a.left(17));
    EXPECT_EQ(readFrame(device, state), nullptr);
    state.reset();
    device.feed(a);
    EXPECT_EQ(readAll(device, state), std::vector<QByteArray>{a});
}

} // namespace FrameReaderTestFile
