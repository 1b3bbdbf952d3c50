/*
 * Imitates a failed network reply without touching the network: error and body are set at
 * construction, and the signals follow later.
 */
#include "cloud/cloud_refused_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>

#include <algorithm>
#include <cstring>

CloudRefusedReply::CloudRefusedReply(const QString& reason, QObject* parent)
    : QNetworkReply(parent)
{
    const QJsonObject detail{{QStringLiteral("detail"), reason}};
    // "No device given" becomes {"errors":[{"detail":"No device given"}]}.
    m_body = QJsonDocument(QJsonObject{{QStringLiteral("errors"), QJsonArray{detail}}}).toJson(QJsonDocument::Compact);
    setOpenMode(QIODevice::ReadOnly);
    setError(QNetworkReply::ProtocolInvalidOperationError, reason);
    // Queued, so the caller can connect to the signals after construction.
    QMetaObject::invokeMethod(
        this,
        [this] {
            setFinished(true);
            emit errorOccurred(error());
            emit finished();
        },
        Qt::QueuedConnection);
}

qint64 CloudRefusedReply::bytesAvailable() const
{
    return m_body.size() - m_offset + QNetworkReply::bytesAvailable();
}

qint64 CloudRefusedReply::readData(char* data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, m_body.size() - m_offset);
    // With a 41-byte body, calls for 32 bytes return 32, 9, then -1.
    if (count <= 0)
        return -1;
    std::memcpy(data, m_body.constData() + m_offset, static_cast<size_t>(count));
    m_offset += count;
    return count;
}
