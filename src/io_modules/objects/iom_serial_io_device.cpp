#include "io_modules/objects/iom_serial_io_device.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_serial_manager.h"

#include <QCoreApplication>

#include <cstring>

IoMSerialIODevice::IoMSerialIODevice(IoMSerialManager* manager)
    : m_manager(manager)
{
    if (!manager)
        return;
    connect(manager, &IoMSerialManager::readyRead, this, [this](const SerialResource& resource) {
        if (resource == m_resource)
            emit readyRead();
    });
    connect(manager, &IoMSerialManager::bytesWritten, this, [this](qint64 bytes, const SerialResource& resource) {
        if (resource == m_resource)
            emit bytesWritten(bytes);
    });
    connect(manager, &IoMSerialManager::aboutToClose, this, [this](const SerialResource& resource) {
        if (resource == m_resource)
            emit aboutToClose();
    });
}

IoMSerialIODevice::~IoMSerialIODevice()
{
    // The port goes without calling any script handler.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    IoMSerialIODevice::close();
}

bool IoMSerialIODevice::bind(const SerialResource& resource)
{
    if (!m_manager || !m_manager->registerResource(resource))
        return false;
    const SerialResource previous = m_resource;
    m_resource = resource;
    // Released after the switch, so its notice reaches no handler of ours.
    if (!previous.isEmpty())
        m_manager->releaseResource(previous);
    return true;
}

bool IoMSerialIODevice::open(OpenMode mode)
{
    const OpenMode refused = Append | Truncate | Text | Unbuffered;
    if (mode == NotOpen || (mode & refused)) {
        IoMLuaUtils::logObjectFailure(QCoreApplication::translate("QObject", "Serial: Unsupported open mode"));
        return false;
    }
    return QIODevice::open(mode);
}

void IoMSerialIODevice::close()
{
    const SerialResource resource = m_resource;
    // A close from the about-to-close handler itself finds the port going.
    if (resource.isEmpty() || m_closing)
        return;
    // The notice is relayed while the port is still ours; a handler that
    // binds another port meanwhile keeps it.
    m_closing = true;
    if (m_manager)
        m_manager->releaseResource(resource);
    m_closing = false;
    if (m_resource == resource)
        m_resource = SerialResource();
}

bool IoMSerialIODevice::atEnd() const
{
    return QIODevice::bytesAvailable() == 0 && (!m_manager || m_manager->bytesAvailable(m_resource) == 0);
}

qint64 IoMSerialIODevice::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + (m_manager ? m_manager->bytesAvailable(m_resource) : 0);
}

qint64 IoMSerialIODevice::bytesToWrite() const
{
    return QIODevice::bytesToWrite() + (m_manager ? m_manager->bytesToWrite(m_resource) : 0);
}

bool IoMSerialIODevice::canReadLine() const
{
    return QIODevice::canReadLine() || (m_manager && m_manager->canReadLine(m_resource));
}

qint64 IoMSerialIODevice::readData(char* data, qint64 maxSize)
{
    if (!m_manager)
        return 0;
    const QByteArray bytes = m_manager->read(m_resource, maxSize);
    std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return bytes.size();
}

qint64 IoMSerialIODevice::readLineData(char* data, qint64 maxSize)
{
    if (!m_manager)
        return 0;
    const QByteArray bytes = m_manager->readLine(m_resource, maxSize);
    std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return bytes.size();
}

qint64 IoMSerialIODevice::writeData(const char* data, qint64 size)
{
    if (!m_manager)
        return -1;
    return m_manager->write(m_resource, QByteArray(data, static_cast<qsizetype>(size)));
}
