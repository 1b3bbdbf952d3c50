#include "node_network/completed_uploads.h"

#include "node_network/unfinished_uploads.h"
#include "pellin_core/settings/versioned_settings.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

constexpr QChar Separator = QLatin1Char(';');
// The key's two fields, the project, the name, the seconds since the epoch;
// then, when another computer held the session after it, a sixth.
constexpr qsizetype FieldCount = 5;
const QString OtherComputerSince = QStringLiteral("other");

QString uploadText(const NodeKey& key, const CompletedUploads::Upload& upload)
{
    return UnfinishedUploads::keyText(key) + Separator + upload.project.toString(QUuid::WithoutBraces) + Separator
           + QString::fromLatin1(QUrl::toPercentEncoding(upload.name)) + Separator
           + QString::number(upload.completed.toSecsSinceEpoch())
           + (upload.otherComputerSince ? Separator + OtherComputerSince : QString());
}

} // namespace

CompletedUploads::CompletedUploads(VersionedSettings* settings)
    : m_settings(settings)
{
    if (!m_settings)
        return;
    for (const QString& text : m_settings->value(QString::fromLatin1(UploadsKey), QStringList()).toStringList()) {
        if (m_uploads.size() == MaxRecorded)
            break;
        const QStringList fields = text.split(Separator);
        const bool otherSince = fields.size() == FieldCount + 1 && fields[FieldCount] == OtherComputerSince;
        if (fields.size() != FieldCount && !otherSince)
            continue;
        const auto key = UnfinishedUploads::keyOf(fields[0] + Separator + fields[1]);
        const QUuid project = QUuid::fromString(fields[2]);
        bool ok = false;
        const qint64 seconds = fields[4].toLongLong(&ok);
        const QDateTime completed = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        if (!key || project.isNull() || !ok || !completed.isValid())
            continue;
        m_uploads[*key] = {project, QUrl::fromPercentEncoding(fields[3].toLatin1()).left(MaxNameLength), completed,
                           otherSince};
    }
}

void CompletedUploads::record(const NodeKey& key, Upload upload)
{
    upload.name.truncate(MaxNameLength);
    upload.completed = upload.completed.toUTC();
    if (m_uploads.count(key) == 0 && m_uploads.size() >= MaxRecorded) {
        const auto oldest = std::min_element(m_uploads.begin(), m_uploads.end(), [](const auto& a, const auto& b) {
            return a.second.completed < b.second.completed;
        });
        m_uploads.erase(oldest);
    }
    m_uploads[key] = std::move(upload);
    save();
}

std::optional<CompletedUploads::Upload> CompletedUploads::lastOf(const NodeKey& key) const
{
    const auto found = m_uploads.find(key);
    if (found == m_uploads.end())
        return std::nullopt;
    return found->second;
}

void CompletedUploads::otherComputerConnected(const NodeKey& key)
{
    const auto found = m_uploads.find(key);
    if (found == m_uploads.end() || found->second.otherComputerSince)
        return;
    found->second.otherComputerSince = true;
    save();
}

void CompletedUploads::save()
{
    if (!m_settings)
        return;
    QStringList texts;
    for (const auto& [key, upload] : m_uploads)
        texts.append(uploadText(key, upload));
    m_settings->setValue(QString::fromLatin1(UploadsKey), texts);
    m_settings->sync();
}
