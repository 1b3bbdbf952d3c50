/*
 * Checks the stream cipher in Crypt and the device wrapper built on it. The cipher keeps its state
 * in a 32-bit register that the caller may pass from call to call, so a stream cut into pieces
 * must give the same bytes as one run. The wrapper must keep that property across reads and
 * writes, restart the stream at each successful open, and refuse calls that do not match its open
 * mode.
 */
#include "pellin_core/crypt.h"
#include "pellin_core/encrypted_file.h"

#include "support/temp_dir.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace EncryptedFileTestFile {

// 37 is odd, so the pattern repeats only after 256 bytes: 11, 48, 85 and so on.
std::vector<std::uint8_t> sampleBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

// A file that cannot be opened gives an empty array, which the caller's size check catches.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The length is given because the text contains a zero byte, where a plain C string would end.
const QByteArray PlainText("Scrambled data files hold IO-module package contents.\n\x00\x01\xff", 57);

TEST(Crypt, DecryptRestoresAndLeavesTheSameRegister)
{
    // The lengths include zero and ones that are not a multiple of the register's four bytes.
    for (std::uint32_t length : {0u, 1u, 2u, 7u, 64u, 1000u}) {
        SCOPED_TRACE(length);
        const auto plain = sampleBytes(length);
        std::vector<std::uint8_t> scrambled(length), restored(length);
        std::uint32_t encryptRegister = 0x89ABCDEFu;
        std::uint32_t decryptRegister = 0x89ABCDEFu;
        Crypt::encrypt(length, plain.data(), scrambled.data(), &encryptRegister);
        Crypt::decrypt(length, scrambled.data(), restored.data(), &decryptRegister);
        EXPECT_EQ(restored, plain);
        // Both directions must leave the same register, or a reader would lose step with the
        // writer at the next piece.
        EXPECT_EQ(decryptRegister, encryptRegister);
        // A very short text could come out unchanged by chance, so only the longer ones must
        // differ.
        if (length >= 64) {
            EXPECT_NE(scrambled, plain);
        }
    }
}

TEST(Crypt, PiecesGiveTheSameStreamAsOneRun)
{
    const auto plain = sampleBytes(10);
    std::vector<std::uint8_t> whole(10), pieces(10);
    std::uint32_t wholeRegister = 0x13572468u;
    std::uint32_t piecesRegister = 0x13572468u;
    Crypt::encrypt(10, plain.data(), whole.data(), &wholeRegister);
    // The cut after 3 bytes falls inside a group of four, so the register has to carry the
    // position on byte by byte.
    Crypt::encrypt(3, plain.data(), pieces.data(), &piecesRegister);
    Crypt::encrypt(7, plain.data() + 3, pieces.data() + 3, &piecesRegister);
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(piecesRegister, wholeRegister);

    std::vector<std::uint8_t> restored(10);
    std::uint32_t readRegister = 0x13572468u;
    Crypt::decrypt(3, whole.data(), restored.data(), &readRegister);
    Crypt::decrypt(7, whole.data() + 3, restored.data() + 3, &readRegister);
    EXPECT_EQ(restored, plain);
}

TEST(Crypt, WithoutARegisterEveryCallStartsFromTheBuiltInValue)
{
    const auto plain = sampleBytes(32);
    std::vector<std::uint8_t> first(32), second(32), restored(32);
    Crypt::encrypt(32, plain.data(), first.data());
    Crypt::encrypt(32, plain.data(), second.data());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, plain);
    Crypt::decrypt(32, first.data(), restored.data());
    EXPECT_EQ(restored, plain);
}

TEST(EncryptedFile, WritesScrambledAndReadsBackInAnyPieces)
{
    TestSupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("module.dat"));
    {
        // The file is declared before the wrapper, so it is destroyed after it and still exists
        // when the wrapper's destructor closes it.
        QFile file(path);
        BasicEncryptedFile scrambled(&file);
        ASSERT_TRUE(scrambled.openForWriting());
        EXPECT_EQ(scrambled.write(PlainText.left(20)), 20);
        EXPECT_EQ(scrambled.write(PlainText.mid(20)), PlainText.size() - 20);
        // The destructor closes the file.
    }
    const QByteArray onDisk = fileBytes(path);
    // Scrambling adds no header and no padding, so the sizes agree.
    ASSERT_EQ(onDisk.size(), PlainText.size());
    EXPECT_NE(onDisk, PlainText);

    QFile file(path);
    BasicEncryptedFile scrambled(&file);
    ASSERT_TRUE(scrambled.openForReading());
    EXPECT_EQ(scrambled.readAll(), PlainText);
    scrambled.close();
    EXPECT_FALSE(file.isOpen());

    // Every open starts the stream afresh.
    ASSERT_TRUE(scrambled.openForReading());
    QByteArray pieces = scrambled.read(3);
    pieces += scrambled.read(7);
    // The length of 2^40 bytes must be cut to what is left, not allocated as asked.
    pieces += scrambled.read(qint64(1) << 40); // asks for far more than there is
    EXPECT_EQ(pieces, PlainText);
    EXPECT_TRUE(scrambled.read(10).isEmpty());
}

// A refused read gives an empty array and a refused write gives -1. This holds before any open, in
// the other open mode and without a device.
TEST(EncryptedFile, RefusesOperationsInTheWrongState)
{
    QBuffer buffer;
    BasicEncryptedFile scrambled(&buffer);
    EXPECT_TRUE(scrambled.read(10).isEmpty());
    EXPECT_TRUE(scrambled.readAll().isEmpty());
    EXPECT_EQ(scrambled.write(QByteArray("abc")), -1);

    ASSERT_TRUE(scrambled.openForWriting());
    EXPECT_TRUE(scrambled.read(10).isEmpty());
    EXPECT_EQ(scrambled.write(QByteArray("abc")), 3);
    // The buffer has to be closed before it can be opened in the other mode.
    scrambled.close();

    ASSERT_TRUE(scrambled.openForReading());
    EXPECT_EQ(scrambled.write(QByteArray("abc")), -1);
    EXPECT_EQ(scrambled.readAll(), QByteArray("abc"));

    BasicEncryptedFile noDevice(nullptr);
    EXPECT_FALSE(noDevice.openForReading());
    EXPECT_FALSE(noDevice.openForWriting());
    EXPECT_EQ(noDevice.write(QByteArray("abc")), -1);
}

TEST(EncryptedFile, OpeningAnOpenDeviceFailsAndKeepsTheRegisters)
{
    QBuffer split;
    {
        BasicEncryptedFile scrambled(&split);
        ASSERT_TRUE(scrambled.openForWriting());
        EXPECT_EQ(scrambled.write(PlainText.left(3)), 3);
        // If a refused open reset the register, bytes 3 to 9 would be scrambled as if they began a
        // new stream and would differ from the single run below.
        EXPECT_FALSE(scrambled.openForReading());
        EXPECT_FALSE(scrambled.openForWriting());
        EXPECT_EQ(scrambled.write(PlainText.mid(3, 7)), 7);
    }
    QBuffer whole;
    {
        BasicEncryptedFile scrambled(&whole);
        ASSERT_TRUE(scrambled.openForWriting());
        EXPECT_EQ(scrambled.write(PlainText.left(10)), 10);
    }
    EXPECT_EQ(split.data(), whole.data());
}

// A close without an open must skip the hook, so a subclass can rely on an open device when it
// runs.
TEST(EncryptedFile, CloseCallsTheHookOnlyForAnOpenDevice)
{
    struct CountingFile : BasicEncryptedFile
    {
        using BasicEncryptedFile::BasicEncryptedFile;
        int hookCalls = 0;
        void beforeClose() override { ++hookCalls; }
    };
    QBuffer buffer;
    CountingFile scrambled(&buffer);
    scrambled.close();
    EXPECT_EQ(scrambled.hookCalls, 0);
    ASSERT_TRUE(scrambled.openForWriting());
    scrambled.close();
    EXPECT_EQ(scrambled.hookCalls, 1);
    EXPECT_FALSE(buffer.isOpen());
}

} // namespace EncryptedFileTestFile
