/*
 * Loads and saves a theme reference, which is an id and a revision. Up to version 371 more data
 * follows, and load reads through it without keeping it, so that the stream ends up behind the
 * whole record.
 */
#include "model/stations/theme.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/interfaces/legacy_interfaces_data.h"

namespace {

// The smallest stored skin entry: its tag, an empty name and the flag.
constexpr quint64 MinStoredSkinSize = 2 + 4 + 1;

} // namespace

void Theme::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> themeId >> revision;
    if (v > 371)
        return;
    QString dropped;
    in >> dropped;
    // Before version 355 the tail is a string, a string list and another string; from 355 to 371
    // it is a string, a tagged vector of skins and one flag byte.
    if (v < 355) {
        QStringList names;
        in >> names >> dropped;
        return;
    }
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(MinStoredSkinSize);
    for (quint32 i = 0; i < count; ++i) {
        LegacyInterfacesData::Skin skin;
        Archive::readRecord(in, skin);
    }
    in.endTag(Archive::TagVector);
    quint8 flag = 0;
    in >> flag;
}

void Theme::save(Archive::OutStream& out) const
{
    out << themeId << revision;
}

std::unique_ptr<Archive::ObjectBase> Theme::clone() const
{
    return std::make_unique<Theme>(*this);
}
