/*
 * Streams a custom preset as name, text and parameter record, and cleans names set by the user.
 */
#include "model/programming/custom_preset.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/user_object_id.h"

#include <QByteArray>

namespace {

constexpr quint16 LastByteArrayVersion = 69;

} // namespace

// ---- CustomPreset ----

void CustomPreset::load(Archive::InStream& in)
{
    in >> name >> text;
    if (in.version <= LastByteArrayVersion) {
        // Read only to move the stream on to the parameter record.
        QByteArray dropped;
        in >> dropped;
    }
    Archive::readRecord(in, parameters);
}

void CustomPreset::save(Archive::OutStream& out) const
{
    out << name << text;
    Archive::writeRecord(out, parameters);
}

void CustomPreset::setName(const QString& newName)
{
    // Only this path sanitises; load takes the stored name as it is.
    name = Tarnel::sanitisedUserString(newName);
}
