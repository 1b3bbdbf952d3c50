/*
 * Packs identifiers into a drag payload and unpacks them again, four bytes each, so the id 1
 * travels as 00 00 00 01.
 */
#include "helpers/configure_interaction_bindings/object_id_payload.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace ObjectIdPayload {

QByteArray encode(const std::vector<std::uint32_t>& ids)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // Writer and reader name the same stream version, so the format does not follow the Qt version
    // in use.
    stream.setVersion(QDataStream::Qt_6_4);
    for (const std::uint32_t id : ids)
        stream << quint32(id);
    return payload;
}

std::optional<std::vector<std::uint32_t>> decode(const QByteArray& payload)
{
    // Six bytes are refused, eight give two ids, and an empty payload gives an empty list, not a
    // failure.
    if (payload.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint32_t> ids;
    ids.reserve(std::size_t(payload.size() / 4));
    QDataStream stream(payload);
    stream.setVersion(QDataStream::Qt_6_4);
    while (!stream.atEnd()) {
        quint32 id = 0;
        stream >> id;
        ids.push_back(id);
    }
    return ids;
}

QMimeData* mimeData(const QModelIndexList& indexes, int idRole, const QString& mimeType)
{
    if (indexes.isEmpty())
        return nullptr;
    std::vector<std::uint32_t> ids;
    ids.reserve(std::size_t(indexes.size()));
    // A row whose data does not convert contributes 0.
    for (const QModelIndex& index : indexes)
        ids.push_back(index.data(idRole).toUInt());
    // The caller receives ownership of the new object.
    auto* data = new QMimeData;
    data->setData(mimeType, encode(ids));
    return data;
}

} // namespace ObjectIdPayload
