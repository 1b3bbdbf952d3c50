#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>

class QIODevice;

// A scrambled data file on a device that the wrapper opens and closes but does
// not own. Each open starts a new stream from the file's first byte, so reading
// in pieces gives the same bytes as reading at once.
class EncryptedFile
{
public:
    explicit EncryptedFile(QIODevice* device);
    virtual ~EncryptedFile(); // closes the device when it is open
    EncryptedFile(const EncryptedFile&) = delete;
    EncryptedFile& operator=(const EncryptedFile&) = delete;

    // False when the device is missing or already open; otherwise resets the
    // registers and opens the device read-only (write-only).
    bool openForReading();
    bool openForWriting();

    // Up to maxSize decoded bytes; empty when not open for reading.
    QByteArray read(qint64 maxSize);
    QByteArray readAll();
    // Encodes and writes; -1 when not open for writing, else the device's result.
    qint64 write(const QByteArray& bytes);
    void close();

    virtual void resetRegisters();

protected:
    virtual void beforeClose();
    virtual QByteArray decode(const QByteArray& bytes) = 0;
    virtual QByteArray encode(const QByteArray& bytes) = 0;

private:
    bool isOpenFor(int mode) const;

    QIODevice* m_device;
};

// The scrambled file format of IO-module packages: one scrambler register for
// writing and one for reading, both starting from the format's initial value.
class BasicEncryptedFile : public EncryptedFile
{
public:
    explicit BasicEncryptedFile(QIODevice* device);

    void resetRegisters() override;

protected:
    QByteArray decode(const QByteArray& bytes) override;
    QByteArray encode(const QByteArray& bytes) override;

private:
    std::uint32_t m_writeRegister;
    std::uint32_t m_readRegister;
};
