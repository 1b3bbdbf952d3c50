#include "node_network/unfinished_uploads.h"

#include "pellin_core/settings/versioned_settings.h"

#include <QStringList>
#include <QUrl>

namespace {

constexpr QChar UploadSeparator = QLatin1Char(';');

} // namespace

QString UnfinishedUploads::keyText(const NodeKey& key)
{
    const auto* type = std::get_if<0>(&key.getType());
    return QString::number(type ? *type : NodeKey::NoHardwareType) + UploadSeparator
           + QString::fromLatin1(QUrl::toPercentEncoding(key.getSerialNumber()));
}

std::optional<NodeKey> UnfinishedUploads::keyOf(const QString& text)
{
    const QStringList fields = text.split(UploadSeparator);
    if (fields.size() != 2)
        return std::nullopt;
    bool ok = false;
    const uint type = fields[0].toUInt(&ok);
    const NodeKey key(NodeKey::TypeVariant(std::in_place_index<0>, std::uint8_t(type)),
                      QUrl::fromPercentEncoding(fields[1].toLatin1()));
    if (!ok || type > 255 || !key.hasControllerType() || key.getSerialNumber().isEmpty())
        return std::nullopt;
    return key;
}

UnfinishedUploads::UnfinishedUploads(VersionedSettings* settings) : m_settings(settings)
{
    if (!m_settings)
        return;
    for (const QString& text : m_settings->value(QString::fromLatin1(UploadsKey), QStringList()).toStringList()) {
        if (m_keys.size() == MaxRecorded)
            break;
        if (const auto key = keyOf(text))
            m_keys.insert(*key);
    }
}

void UnfinishedUploads::started(const NodeKey& key)
{
    if (m_keys.size() < MaxRecorded && m_keys.insert(key).second)
        save();
}

void UnfinishedUploads::completed(const NodeKey& key)
{
    if (m_keys.erase(key) != 0)
        save();
}

void UnfinishedUploads::save()
{
    if (!m_settings)
        return;
    QStringList texts;
    for (const NodeKey& key : m_keys)
        texts.append(keyText(key));
    if (texts.isEmpty())
        m_settings->remove(QString::fromLatin1(UploadsKey));
    else
        m_settings->setValue(QString::fromLatin1(UploadsKey), texts);
    m_settings->sync();
}
