#pragma once

// Which pixels of a target are shown. Owners frame it with tag 402 and pass
// the target's size to its loader.

#include "archive/record_code.h"
#include "model/core/user_object_id.h"
#include "pellin_core/image.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class OutputMask
{
public:
    ARCHIVE_RECORD_CODE(OutputMask, 402)

    enum Kind : std::uint8_t {
        NoMask = 0,
        ParameterMask = 1,
        ImageMask = 2,
    };

    // Kinds 1 and 2 read one byte per pixel of the owner's size, rows padded
    // to 4 bytes; without a size no pixels are stored.
    void load(Archive::InStream& in, const QSize& targetSize);
    void load(Archive::InStream& in);
    // Writes the pixel image as it is.
    void save(Archive::OutStream& out) const;
    // Writes the pixels as a loader of a target of that size reads them: an
    // image of another size contributes the part that overlaps, the rest is 0.
    void save(Archive::OutStream& out, const QSize& targetSize) const;
    // Reads the record, framed by its tag, for a target of that size.
    void loadRecord(Archive::InStream& in, const QSize& targetSize);
    void saveRecord(Archive::OutStream& out, const QSize& targetSize) const;

    // Kind 0, parameters 0, no file name, null image id, empty pixels; the flag stays.
    void clear();

    std::uint8_t kind = NoMask;
    bool flag = false;
    std::uint8_t parameter1 = 0;
    std::uint8_t parameter2 = 0;
    QString fileName;
    QUuid image;
    // 8-bit grey, shared between copies.
    Image pixels;

private:
    void saveFields(Archive::OutStream& out) const;
};
