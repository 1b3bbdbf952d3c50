#include "helpers/download_project/headered_project_device.h"

#include <QtEndian>

HeaderedProjectDevice::HeaderedProjectDevice(std::shared_ptr<QIODevice> target, const ProjectFileHeader& header)
    : m_target(std::move(target)), m_header(header)
{
    open(QIODevice::WriteOnly);
}

HeaderedProjectDevice::~HeaderedProjectDevice() = default;

qint64 HeaderedProjectDevice::readData(char*, qint64)
{
    return -1;
}

qint64 HeaderedProjectDevice::writeData(const char* data, qint64 size)
{
    if (m_decided)
        return passOn(QByteArray::fromRawData(data, qsizetype(size))) ? size : -1;
    m_start.append(data, qsizetype(size));
    if (m_start.size() < MagicBytes)
        return size;
    m_decided = true;
    const bool headed = qFromBigEndian<std::uint32_t>(m_start.constData()) == ProjectFileHeader::Magic;
    if (!headed) {
        m_header.write(m_target.get());
        m_headerAdded = true;
    }
    const QByteArray start = std::exchange(m_start, QByteArray());
    return passOn(start) ? size : -1;
}

void HeaderedProjectDevice::finish()
{
    if (!m_decided && !m_start.isEmpty())
        passOn(std::exchange(m_start, QByteArray()));
    m_decided = true;
}

bool HeaderedProjectDevice::passOn(const QByteArray& bytes)
{
    return m_target->write(bytes) == bytes.size();
}
