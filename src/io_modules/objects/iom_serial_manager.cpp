/*
 * Looks a port up in one of two maps and moves bytes in or out of the buffer found there. Received
 * bytes go from appendReceived to read or readLine, outgoing bytes from write to takePending, and
 * both leave through takeFront. registerResource and releaseResource add and remove a port's key
 * in both maps together. For an unregistered port, reads and counts come back empty or zero.
 */
#include "io_modules/objects/iom_serial_manager.h"

#include <algorithm>

IoMSerialManager::IoMSerialManager() = default;

IoMSerialManager::~IoMSerialManager() = default;

bool IoMSerialManager::registerResource(const SerialResource& resource)
{
    if (m_receive.contains(resource) || m_transmit.contains(resource))
        return false;
    m_receive[resource];
    m_transmit[resource];
    return true;
}

void IoMSerialManager::releaseResource(const SerialResource& resource)
{
    // Emitted before the erase, so a directly connected slot can still read what the buffers hold.
    emit aboutToClose(resource);
    m_receive.erase(resource);
    m_transmit.erase(resource);
}

QByteArray IoMSerialManager::takeFront(QByteArray& buffer, qint64 count)
{
    // A negative count takes nothing, and one beyond the size takes the whole buffer.
    const qsizetype taken = static_cast<qsizetype>(std::clamp<qint64>(count, 0, buffer.size()));
    QByteArray front = buffer.left(taken);
    buffer.remove(0, taken);
    return front;
}

QByteArray IoMSerialManager::read(const SerialResource& resource, qint64 maxSize)
{
    const auto found = m_receive.find(resource);
    return found == m_receive.end() ? QByteArray() : takeFront(found->second, maxSize);
}

QByteArray IoMSerialManager::readLine(const SerialResource& resource, qint64 maxSize)
{
    const auto found = m_receive.find(resource);
    if (found == m_receive.end())
        return {};
    const qsizetype newline = found->second.indexOf('\n');
    // With no newline the whole buffer counts as the line: from "ab\ncd" the first call returns
    // three bytes and the next returns "cd".
    const qint64 lineLength = newline < 0 ? found->second.size() : newline + 1;
    return takeFront(found->second, std::min(lineLength, maxSize));
}

qint64 IoMSerialManager::bytesAvailable(const SerialResource& resource) const
{
    const auto found = m_receive.find(resource);
    return found == m_receive.end() ? 0 : found->second.size();
}

qint64 IoMSerialManager::bytesToWrite(const SerialResource& resource) const
{
    const auto found = m_transmit.find(resource);
    return found == m_transmit.end() ? 0 : found->second.size();
}

bool IoMSerialManager::canReadLine(const SerialResource& resource) const
{
    const auto found = m_receive.find(resource);
    return found != m_receive.end() && found->second.contains('\n');
}

qint64 IoMSerialManager::write(const SerialResource& resource, const QByteArray& bytes)
{
    const auto found = m_transmit.find(resource);
    if (found == m_transmit.end())
        return -1;
    // With 1048570 bytes held and 10 offered, 6 fit; a full buffer gives 0, not -1.
    const qsizetype fits = std::min<qsizetype>(bytes.size(), BufferLimit - found->second.size());
    found->second.append(bytes.constData(), std::max<qsizetype>(fits, 0));
    return std::max<qsizetype>(fits, 0);
}

void IoMSerialManager::discardPendingWrites()
{
    // The buffers are emptied but the keys stay, so the ports remain registered.
    for (auto& [resource, buffer] : m_transmit)
        buffer.clear();
}

qint64 IoMSerialManager::appendReceived(const SerialResource& resource, const QByteArray& bytes)
{
    const auto found = m_receive.find(resource);
    if (found == m_receive.end())
        return -1;
    const qsizetype fits = std::max<qsizetype>(std::min<qsizetype>(bytes.size(), BufferLimit - found->second.size()), 0);
    found->second.append(bytes.constData(), fits);
    // Signalled after the append, so a slot finds the new bytes; nothing is signalled when none
    // fit.
    if (fits > 0)
        emit readyRead(resource);
    return fits;
}

QByteArray IoMSerialManager::takePending(const SerialResource& resource, qint64 maxSize)
{
    const auto found = m_transmit.find(resource);
    return found == m_transmit.end() ? QByteArray() : takeFront(found->second, maxSize);
}
