/*
 * Reads and writes a flag and a text, picking one of four stored layouts by the stream's archive
 * version. Loading tests versions from newest to oldest and returns from the first branch that
 * fits. Older file entries are consumed field by field into locals, so that the flag and text
 * behind them are read from the right position. Saving has one layout, the newest.
 */
#include "model/core/web_interface_properties.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <QByteArray>

namespace {

// Archive versions of the older forms.
constexpr quint16 CurrentFormVersion = 369;
constexpr quint16 FileMapVersion = 300;
constexpr quint16 FileCountVersion = 8;
constexpr quint16 ByteArrayContentsVersion = 17;
// Below version 21 no flag is stored, and a load leaves the member's value as it was.
constexpr quint16 FlagVersion = 21;
constexpr quint16 LastTrailingByteArrayVersion = 69;

// A stored file entry of the map form: name, record tag, contents, byte.
constexpr quint64 MinStoredFileEntrySize = 4 + 2 + 4 + 1;

void noteFiles(const Archive::InStream& in, bool present)
{
    // A stream may carry no legacy record; the note is then dropped and loading goes on.
    if (const std::shared_ptr<LegacyCoreData> legacy = LegacyCoreData::fromStream(in))
        legacy->setWebInterfaceFiles(present);
}

} // namespace

void WebInterfaceProperties::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    if (v >= CurrentFormVersion) {
        in >> m_interfaceFlag >> m_interfaceText;
        return;
    }
    if (v >= FileMapVersion) {
        in.beginTag(Archive::TagMap);
        const quint32 count = in.readCount(MinStoredFileEntrySize);
        for (quint32 i = 0; i < count; ++i) {
            QString fileName;
            LegacyCoreData::WebUser entry;
            in >> fileName;
            Archive::readRecord(in, entry);
        }
        in.endTag(Archive::TagMap);
        quint8 dropped = 0;
        in >> dropped;
        noteFiles(in, count != 0);
        in >> m_interfaceFlag >> m_interfaceText;
        return;
    }
    if (v >= FileCountVersion) {
        quint8 count = 0;
        in >> count;
        noteFiles(in, count != 0);
        for (quint8 i = 0; i < count; ++i) {
            QString fileName;
            in >> fileName;
            // The contents are read as a string in version 16 and as a byte array from 17 on.
            if (v >= ByteArrayContentsVersion) {
                QByteArray contents;
                in >> contents;
            } else {
                QString contents;
                in >> contents;
            }
            quint8 dropped = 0;
            in >> dropped;
        }
        if (v >= FlagVersion)
            in >> m_interfaceFlag;
        in >> m_interfaceText;
        // Version 69 still ends with a byte array, while version 70 ends at the text.
        if (v <= LastTrailingByteArrayVersion) {
            QByteArray dropped;
            in >> dropped;
        }
        return;
    }
    in >> m_interfaceText;
    QByteArray dropped;
    in >> dropped;
}

void WebInterfaceProperties::save(Archive::OutStream& out) const
{
    out << m_interfaceFlag << m_interfaceText;
}
