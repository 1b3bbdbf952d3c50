#pragma once

// Whether the bytes of a compiled Qt resource file (a theme's "theme.rcc")
// can be handed to QResource without Qt reading outside them. Qt checks only
// that the header's three offsets lie before the end of the file, then reads
// the tree's child counts and indexes, the names' lengths and the data
// blocks' sizes as they stand: a file of 87 bytes whose root claims four
// thousand million children makes it read far past the mapped file. Themes
// come from folders and archives other people make, so the whole tree is
// walked first: every node, every name and every data block it names lies
// inside the file, each node is reached once and only from a node before it
// (so no cycle), and every compressed block is unpacked and found to give
// exactly the size it states, within a bound, before Qt is handed any of it
// (Qt unpacks a damaged block as it is read and reports the system's
// "Input/output error" then).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace Touch {

class ResourceFileCheck
{
public:
    // The largest unpacked size of one file of a theme that is accepted: a
    // compressed block states it, and Qt allocates it before unpacking.
    static constexpr std::uint64_t MaxUnpackedBytes = 64u * 1024u * 1024u;

    // What is wrong with a resource file, None when nothing is.
    enum class Fault {
        None,
        Unreadable,
        Empty,
        TooLarge,
        NoResourceFile,
        OutsideTheFile,
        BlockDoesNotUnpack,
        BlockLargerThanStated,
        BlockOfAnotherSize,
        BlockTooLarge,
    };
    // The fault in the user's words, in lower case to follow a colon ("the
    // theme file is damaged: a compressed block does not unpack").
    static QString describe(Fault fault);

    static Fault faultOf(QByteArrayView bytes);
    // The bytes are a resource file of a version Qt reads, with every part
    // of its tree inside them and every compressed block whole.
    static bool isSound(QByteArrayView bytes);

    // The largest resource file of a theme that is read.
    static constexpr qint64 MaxFileBytes = 512ll * 1024 * 1024;

    // The same for a file; false when it cannot be read.
    static bool isSoundFile(const QString& path);
    // The bytes of a sound resource file, read whole; empty when the file
    // cannot be read, is larger than MaxFileBytes or is not sound. Registered
    // from these bytes, the resources stay as they were read when the file
    // is written over later (and no one can change the file between the
    // check and the registration).
    static QByteArray readSoundFile(const QString& path);

    // The file's bytes when it is sound, else none and what is wrong.
    struct Read
    {
        QByteArray bytes;
        Fault fault = Fault::None;
    };
    static Read read(const QString& path);
};

} // namespace Touch
