#include "model/interfaces/image_data.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

} // namespace

// ---- ImageData ----

void ImageData::loadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_bytes.clear();
        m_digest.clear();
        return;
    }
    setData(file.readAll());
}

void ImageData::setData(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_digest = md5(m_bytes);
}

void ImageData::load(Archive::InStream& in)
{
    in >> m_bytes >> m_digest;
    if (m_digest.isEmpty())
        m_digest = md5(m_bytes);
    in >> m_number;
}

void ImageData::save(Archive::OutStream& out) const
{
    out << m_bytes << m_digest << qint32(m_number);
}
