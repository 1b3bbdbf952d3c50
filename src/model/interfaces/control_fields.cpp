/*
 * Reads and writes fields shared by several control kinds, with the stream's version deciding
 * which form is read. Values a form lacks stay untouched, so callers set their defaults before
 * reading.
 */
#include "model/interfaces/control_fields.h"

#include "archive/stream.h"
#include "model/interfaces/caption_alignment.h"

namespace {

// Archive versions of the older stored forms.
constexpr quint16 FirstBoolWordWrap = 51;
constexpr quint16 FirstAlignments = 79;

} // namespace

namespace ControlFields {

void readWordWrap(Archive::InStream& in, bool& wordWrap)
{
    if (in.version >= FirstBoolWordWrap) {
        in >> wordWrap;
        return;
    }
    quint8 stored = 0;
    in >> stored;
    if (stored == 1)
        wordWrap = true;
    else if (stored == 0 || stored == 2)
        wordWrap = false;
}

void readAlignment(Archive::InStream& in, CaptionAlignment& alignment)
{
    if (in.version >= FirstAlignments)
        in >> alignment.horizontal >> alignment.vertical;
}

// Writes horizontal before vertical, the order readAlignment expects, and without a version check.
void writeAlignment(Archive::OutStream& out, const CaptionAlignment& alignment)
{
    out << qint32(alignment.horizontal) << qint32(alignment.vertical);
}

} // namespace ControlFields
