#include "pellin_core/encrypted_file.h"

#include "pellin_core/crypt.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {

// Part of the scrambled file format: both registers start here for every file.
constexpr std::uint32_t InitialRegister = 0x5A3C96E1u;

// Reads happen in pieces of this size, so a large maxSize allocates only as
// much as the device really has.
constexpr qint64 ReadChunk = 64 * 1024;

using CryptFunction = void (*)(std::uint32_t, const void*, void*, std::uint32_t*);

QByteArray runCrypt(CryptFunction function, const QByteArray& input, std::uint32_t& reg)
{
    QByteArray output(input.size(), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < input.size()) {
        const auto piece = static_cast<std::uint32_t>(
            std::min<qsizetype>(input.size() - done, std::numeric_limits<std::uint32_t>::max()));
        function(piece, input.constData() + done, output.data() + done, &reg);
        done += piece;
    }
    return output;
}

} // namespace

EncryptedFile::EncryptedFile(QIODevice* device)
    : m_device(device)
{
}

EncryptedFile::~EncryptedFile()
{
    // Virtual calls from here reach only this class's own (empty) hook.
    close();
}

bool EncryptedFile::openForReading()
{
    if (!m_device || m_device->isOpen())
        return false;
    resetRegisters();
    return m_device->open(QIODevice::ReadOnly);
}

bool EncryptedFile::openForWriting()
{
    if (!m_device || m_device->isOpen())
        return false;
    resetRegisters();
    return m_device->open(QIODevice::WriteOnly);
}

bool EncryptedFile::isOpenFor(int mode) const
{
    return m_device && m_device->isOpen() && (m_device->openMode() & QIODevice::OpenMode(mode));
}

QByteArray EncryptedFile::read(qint64 maxSize)
{
    if (!isOpenFor(QIODevice::ReadOnly) || maxSize <= 0)
        return QByteArray();
    QByteArray raw;
    while (raw.size() < maxSize) {
        const qint64 want = std::min<qint64>(maxSize - raw.size(), ReadChunk);
        const QByteArray piece = m_device->read(want);
        raw += piece;
        if (piece.size() < want)
            break;
    }
    return decode(raw);
}

QByteArray EncryptedFile::readAll()
{
    if (!isOpenFor(QIODevice::ReadOnly))
        return QByteArray();
    return decode(m_device->readAll());
}

qint64 EncryptedFile::write(const QByteArray& bytes)
{
    if (!isOpenFor(QIODevice::WriteOnly))
        return -1;
    return m_device->write(encode(bytes));
}

void EncryptedFile::close()
{
    if (m_device && m_device->isOpen()) {
        beforeClose();
        m_device->close();
    }
}

void EncryptedFile::resetRegisters()
{
}

void EncryptedFile::beforeClose()
{
}

BasicEncryptedFile::BasicEncryptedFile(QIODevice* device)
    : EncryptedFile(device)
    , m_writeRegister(InitialRegister)
    , m_readRegister(InitialRegister)
{
}

void BasicEncryptedFile::resetRegisters()
{
    m_writeRegister = InitialRegister;
    m_readRegister = InitialRegister;
}

QByteArray BasicEncryptedFile::decode(const QByteArray& bytes)
{
    return runCrypt(Crypt::decrypt, bytes, m_readRegister);
}

QByteArray BasicEncryptedFile::encode(const QByteArray& bytes)
{
    return runCrypt(Crypt::encrypt, bytes, m_writeRegister);
}
