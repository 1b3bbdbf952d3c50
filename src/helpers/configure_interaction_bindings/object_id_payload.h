#pragma once

// The drag payload of scene and tag identifiers: each identifier an unsigned
// 32-bit integer in big-endian order, one after the other, no count and no
// header. Payloads come from any application, so the reader refuses one
// whose length is not a whole number of identifiers.

#include <QByteArray>
#include <QModelIndexList>

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;
class QString;

namespace ObjectIdPayload {

QByteArray encode(const std::vector<std::uint32_t>& ids);
// None for a payload of a length that is no multiple of four bytes.
std::optional<std::vector<std::uint32_t>> decode(const QByteArray& payload);
// The drag data of the rows: each row's identifier in `idRole`, in the order
// given, under the MIME type; none for no rows.
QMimeData* mimeData(const QModelIndexList& indexes, int idRole, const QString& mimeType);

} // namespace ObjectIdPayload
