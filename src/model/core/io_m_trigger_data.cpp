/*
 * Streams the type key, the instance and then the property map, which is framed as its own tagged
 * section.
 */
#include "model/core/io_m_trigger_data.h"

#include "archive/stream.h"

namespace {

// A stored entry: an empty key and the smallest variant (type id and null flag).
constexpr quint64 MinEntrySize = 4 + 5;

} // namespace

void IoMTriggerData::load(Archive::InStream& in)
{
    in >> typeKey >> instance;
    properties.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QVariant value;
        in >> key >> value;
        // Checked before the entry is stored, so a failed read throws here instead of adding a
        // half-read property; entries read earlier stay in the map.
        if (in.hasFailed())
            throw std::runtime_error("Error reading from file");
        // A key that occurs twice keeps the last value read.
        properties[key] = value;
    }
    in.endTag(Archive::TagMap);
}

void IoMTriggerData::save(Archive::OutStream& out) const
{
    out << static_cast<quint16>(typeKey) << static_cast<qint32>(instance);
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(properties.size());
    for (const auto& [key, value] : properties)
        out << key << value;
    out.endTag(Archive::TagMap);
}
