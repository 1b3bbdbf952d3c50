#pragma once

// The serial ports of one IO-module runtime: a receive and a transmit buffer
// per registered port, and a signal per port event. No back end moves bytes
// in this system, and the runtime discards the transmit buffers at every
// refresh. A back end attaches here: it appends what a port received with
// appendReceived (which emits readyRead), takes bytes from the front of the
// transmit buffer with takePending and emits bytesWritten. Both buffers are
// bounded: a write beyond the bound is cut to what fits.

#include "io_modules/objects/iom_hardware_resources.h"

#include <QByteArray>
#include <QObject>

#include <map>

class IoMSerialManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype BufferLimit = 1 << 20;

    IoMSerialManager();
    ~IoMSerialManager() override;

    // False when the port is registered already.
    bool registerResource(const SerialResource& resource);
    bool isRegistered(const SerialResource& resource) const { return m_receive.contains(resource); }
    // Emits aboutToClose, then removes both buffers.
    void releaseResource(const SerialResource& resource);

    QByteArray read(const SerialResource& resource, qint64 maxSize);
    // One line (up to and including the first newline), at most maxSize bytes.
    QByteArray readLine(const SerialResource& resource, qint64 maxSize);
    qint64 bytesAvailable(const SerialResource& resource) const;
    qint64 bytesToWrite(const SerialResource& resource) const;
    bool canReadLine(const SerialResource& resource) const;
    // The bytes appended to the transmit buffer; -1 when not registered.
    qint64 write(const SerialResource& resource, const QByteArray& bytes);

    void discardPendingWrites();

    // The back end's side: bytes a port received (what fits; -1 when not
    // registered), and up to maxSize bytes taken from the transmit buffer.
    qint64 appendReceived(const SerialResource& resource, const QByteArray& bytes);
    QByteArray takePending(const SerialResource& resource, qint64 maxSize);

signals:
    void readyRead(const SerialResource& resource);
    void bytesWritten(qint64 bytes, const SerialResource& resource);
    void aboutToClose(const SerialResource& resource);

private:
    static QByteArray takeFront(QByteArray& buffer, qint64 count);

    std::map<SerialResource, QByteArray> m_receive;
    std::map<SerialResource, QByteArray> m_transmit;
};
