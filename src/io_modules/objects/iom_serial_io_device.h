#pragma once

// The device behind a script's `Serial` object: reads and writes go to the
// buffers the serial manager keeps for the bound port, and the manager's
// events for that port come out as this device's own signals. A device
// binds one port at a time: a failed bind leaves it where it was, and a
// successful one releases the port it held before.

#include "io_modules/objects/iom_hardware_resources.h"

#include <QIODevice>
#include <QPointer>

class IoMSerialManager;

class IoMSerialIODevice : public QIODevice
{
    Q_OBJECT

public:
    explicit IoMSerialIODevice(IoMSerialManager* manager);
    ~IoMSerialIODevice() override;

    // True when the port was free; it is then this device's port.
    bool bind(const SerialResource& resource);
    const SerialResource& getResource() const { return m_resource; }

    bool isSequential() const override { return true; }
    // Refuses NotOpen, Append, Truncate, Text and Unbuffered (logged).
    bool open(OpenMode mode) override;
    // Releases the bound port (its about-to-close notice reaches the
    // stream's handler once); the open mode stays as it was.
    void close() override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool canReadLine() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 readLineData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QPointer<IoMSerialManager> m_manager;
    SerialResource m_resource;
    bool m_closing = false;
};
