#include "touch/resource_file_check.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <zlib.h>
#include <zstd.h>

#include <array>
#include <memory>
#include <vector>

namespace Touch {

namespace {

// The layout Qt's resource reader expects (rcc's output, versions 1 to 3).
constexpr qint64 HeaderBytes = 20;
constexpr qint64 FileFlagsBytes = 4; // from version 3 on, after the header
constexpr std::uint32_t OldestVersion = 1;
constexpr std::uint32_t NewestVersion = 3;
constexpr std::uint32_t FirstVersionWithTimes = 2;
constexpr std::uint32_t FirstVersionWithFileFlags = 3;

// A tree node: name offset (4), flags (2), then for a folder its child count
// (4) and first child's index (4), for a file its territory (2), language (2)
// and data offset (4); from version 2 on the modification time (8) follows.
constexpr qint64 NodeBytes = 14;
constexpr qint64 NodeTimeBytes = 8;
constexpr qint64 FlagsAt = 4;
constexpr qint64 ChildCountAt = 6;
constexpr qint64 FirstChildAt = 10;
constexpr qint64 DataOffsetAt = 10;

// A name: its length in UTF-16 units (2), its hash (4), then the units.
constexpr qint64 NameHeadBytes = 6;
// A data block: its size (4), then the bytes.
constexpr qint64 DataHeadBytes = 4;

constexpr std::uint16_t CompressedFlag = 0x01;
constexpr std::uint16_t DirectoryFlag = 0x02;
constexpr std::uint16_t ZstdFlag = 0x04;
constexpr std::uint16_t KnownNodeFlags = CompressedFlag | DirectoryFlag | ZstdFlag;
constexpr std::uint32_t KnownFileFlags = CompressedFlag | ZstdFlag;

// A zstd frame's header, as far as its content size (RFC 8878, 3.1.1.1).
constexpr std::uint32_t ZstdMagic = 0xFD2FB528u;
constexpr qint64 ZstdDescriptorAt = 4;
constexpr std::uint8_t ZstdReservedBit = 0x08;

class Bytes
{
public:
    explicit Bytes(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    bool has(qint64 at, qint64 count) const
    {
        return at >= 0 && count >= 0 && at <= m_bytes.size() && count <= m_bytes.size() - at;
    }
    qint64 size() const { return m_bytes.size(); }
    const std::uint8_t* data(qint64 at) const { return reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + at; }
    std::uint8_t u8(qint64 at) const { return std::uint8_t(m_bytes[at]); }
    std::uint16_t u16(qint64 at) const { return std::uint16_t((u8(at) << 8) | u8(at + 1)); }
    std::uint32_t u32(qint64 at) const { return (std::uint32_t(u16(at)) << 16) | u16(at + 2); }
    std::uint64_t littleEndian(qint64 at, int count) const
    {
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | u8(at + i);
        return value;
    }

private:
    QByteArrayView m_bytes;
};

struct Layout
{
    qint64 tree = 0;
    qint64 data = 0;
    qint64 names = 0;
    qint64 nodeBytes = NodeBytes;
    qint64 nodes = 0;
};

bool readLayout(const Bytes& bytes, Layout& layout)
{
    if (!bytes.has(0, HeaderBytes) || bytes.u32(0) != 0x71726573u) // "qres"
        return false;
    const std::uint32_t version = bytes.u32(4);
    if (version < OldestVersion || version > NewestVersion)
        return false;
    qint64 header = HeaderBytes;
    if (version >= FirstVersionWithFileFlags) {
        if (!bytes.has(header, FileFlagsBytes) || (bytes.u32(header) & ~KnownFileFlags) != 0)
            return false;
        header += FileFlagsBytes;
    }
    layout.tree = bytes.u32(8);
    layout.data = bytes.u32(12);
    layout.names = bytes.u32(16);
    layout.nodeBytes = NodeBytes + (version >= FirstVersionWithTimes ? NodeTimeBytes : 0);
    if (layout.tree < header || layout.data < header || layout.names < header)
        return false;
    if (!bytes.has(layout.tree, layout.nodeBytes))
        return false;
    layout.nodes = (bytes.size() - layout.tree) / layout.nodeBytes;
    return true;
}

bool nameIsInside(const Bytes& bytes, const Layout& layout, qint64 node)
{
    const qint64 name = layout.names + bytes.u32(layout.tree + node * layout.nodeBytes);
    return bytes.has(name, NameHeadBytes) && bytes.has(name + NameHeadBytes, 2 * qint64(bytes.u16(name)));
}

// The size a zstd block unpacks to, as its frame header states it; 0 when it
// states none (Qt then refuses the block) or the header is not whole.
std::uint64_t zstdContentSize(const Bytes& bytes, qint64 block, qint64 length)
{
    if (length < ZstdDescriptorAt + 1 || bytes.littleEndian(block, 4) != ZstdMagic)
        return 0;
    const std::uint8_t descriptor = bytes.u8(block + ZstdDescriptorAt);
    if (descriptor & ZstdReservedBit)
        return 0;
    const int sizeFlag = descriptor >> 6;
    const bool singleSegment = (descriptor >> 5) & 1;
    constexpr int DictionaryIdBytes[] = {0, 1, 2, 4};
    const qint64 at = ZstdDescriptorAt + 1 + (singleSegment ? 0 : 1) + DictionaryIdBytes[descriptor & 3];
    const int sizeBytes = sizeFlag == 0 ? (singleSegment ? 1 : 0) : 1 << sizeFlag;
    if (sizeBytes == 0 || at + sizeBytes > length)
        return 0;
    const std::uint64_t size = bytes.littleEndian(block + at, sizeBytes);
    constexpr std::uint64_t TwoByteSizeBase = 256;
    return sizeBytes == 2 ? size + TwoByteSizeBase : size;
}

// Unpacking goes through a scratch buffer of this size: what a block unpacks
// to is counted, never kept, so a block is checked without the memory it
// states.
constexpr std::size_t ScratchBytes = 64 * 1024;

using Fault = ResourceFileCheck::Fault;

// A zlib block in qUncompress's form (its stated size first, big-endian, then
// the stream) unpacks whole to exactly the stated size.
Fault zlibBlockFault(const std::uint8_t* stream, qint64 length, std::uint64_t stated)
{
    z_stream zlib{};
    if (inflateInit(&zlib) != Z_OK)
        return Fault::BlockDoesNotUnpack;
    const auto end = qScopeGuard([&zlib] { inflateEnd(&zlib); });
    std::array<Bytef, ScratchBytes> scratch;
    zlib.next_in = const_cast<Bytef*>(stream);
    zlib.avail_in = uInt(length);
    int result = Z_OK;
    while (result == Z_OK) {
        zlib.next_out = scratch.data();
        zlib.avail_out = uInt(scratch.size());
        result = inflate(&zlib, Z_NO_FLUSH);
        if (zlib.total_out > stated)
            return Fault::BlockLargerThanStated;
        if (result == Z_BUF_ERROR && zlib.avail_in == 0)
            break; // the stream ends before its end mark
    }
    // Bytes after the end mark are no part of the block Qt would unpack.
    if (result != Z_STREAM_END || zlib.avail_in != 0)
        return Fault::BlockDoesNotUnpack;
    if (zlib.total_out != stated)
        return Fault::BlockOfAnotherSize;
    return Fault::None;
}

// A zstd block: one frame that unpacks whole to the size its header states.
Fault zstdBlockFault(const std::uint8_t* frame, qint64 length, std::uint64_t stated)
{
    const std::unique_ptr<ZSTD_DStream, decltype(&ZSTD_freeDStream)> stream(ZSTD_createDStream(), &ZSTD_freeDStream);
    if (!stream)
        return Fault::BlockDoesNotUnpack;
    std::array<std::uint8_t, ScratchBytes> scratch;
    ZSTD_inBuffer in{frame, std::size_t(length), 0};
    std::uint64_t unpacked = 0;
    std::size_t result = 1;
    while (result != 0) {
        ZSTD_outBuffer out{scratch.data(), scratch.size(), 0};
        result = ZSTD_decompressStream(stream.get(), &out, &in);
        if (ZSTD_isError(result))
            return Fault::BlockDoesNotUnpack;
        unpacked += out.pos;
        if (unpacked > stated)
            return Fault::BlockLargerThanStated;
        // All input taken, nothing more put out, and the frame not ended:
        // the block is cut short.
        if (result != 0 && in.pos == in.size && out.pos < out.size)
            return Fault::BlockDoesNotUnpack;
    }
    if (in.pos != in.size)
        return Fault::BlockDoesNotUnpack;
    if (unpacked != stated)
        return Fault::BlockOfAnotherSize;
    return Fault::None;
}

Fault dataFault(const Bytes& bytes, const Layout& layout, qint64 node, std::uint16_t flags)
{
    const qint64 block = layout.data + bytes.u32(layout.tree + node * layout.nodeBytes + DataOffsetAt);
    if (!bytes.has(block, DataHeadBytes))
        return Fault::OutsideTheFile;
    const qint64 length = bytes.u32(block);
    if (!bytes.has(block + DataHeadBytes, length))
        return Fault::OutsideTheFile;
    if (flags & CompressedFlag) {
        // qUncompress's form: the unpacked size first, big-endian.
        if (length < DataHeadBytes)
            return Fault::BlockDoesNotUnpack;
        const std::uint64_t stated = bytes.u32(block + DataHeadBytes);
        if (stated > ResourceFileCheck::MaxUnpackedBytes)
            return Fault::BlockTooLarge;
        return zlibBlockFault(bytes.data(block + 2 * DataHeadBytes), length - DataHeadBytes, stated);
    }
    if (flags & ZstdFlag) {
        const std::uint64_t stated = zstdContentSize(bytes, block + DataHeadBytes, length);
        if (stated == 0)
            return Fault::BlockDoesNotUnpack;
        if (stated > ResourceFileCheck::MaxUnpackedBytes)
            return Fault::BlockTooLarge;
        return zstdBlockFault(bytes.data(block + DataHeadBytes), length, stated);
    }
    return Fault::None;
}

// Every folder's children lie inside the tree after it, none reached twice;
// every file's block lies inside the file and unpacks as it states.
Fault treeFault(const Bytes& bytes, const Layout& layout)
{
    std::vector<bool> reached(std::size_t(layout.nodes), false);
    std::vector<qint64> folders{0};
    reached[0] = true;
    if (!(bytes.u16(layout.tree + FlagsAt) & DirectoryFlag))
        return Fault::OutsideTheFile;
    while (!folders.empty()) {
        const qint64 folder = folders.back();
        folders.pop_back();
        const qint64 at = layout.tree + folder * layout.nodeBytes;
        const qint64 count = bytes.u32(at + ChildCountAt);
        if (count == 0)
            continue;
        const qint64 first = bytes.u32(at + FirstChildAt);
        if (first <= folder || first > layout.nodes || count > layout.nodes - first)
            return Fault::OutsideTheFile;
        for (qint64 child = first; child < first + count; ++child) {
            if (reached[std::size_t(child)])
                return Fault::OutsideTheFile;
            reached[std::size_t(child)] = true;
            const std::uint16_t flags = bytes.u16(layout.tree + child * layout.nodeBytes + FlagsAt);
            if ((flags & ~KnownNodeFlags) != 0 || !nameIsInside(bytes, layout, child))
                return Fault::OutsideTheFile;
            if (flags & DirectoryFlag) {
                folders.push_back(child);
            } else if (const Fault fault = dataFault(bytes, layout, child, flags); fault != Fault::None) {
                return fault;
            }
        }
    }
    return Fault::None;
}

} // namespace

ResourceFileCheck::Fault ResourceFileCheck::faultOf(QByteArrayView view)
{
    if (view.isEmpty())
        return Fault::Empty;
    const Bytes bytes(view);
    Layout layout;
    if (!readLayout(bytes, layout))
        return Fault::NoResourceFile;
    return treeFault(bytes, layout);
}

bool ResourceFileCheck::isSound(QByteArrayView view)
{
    return faultOf(view) == Fault::None;
}

QString ResourceFileCheck::describe(Fault fault)
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("Touch::ResourceFileCheck", source);
    };
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::Unreadable:
        return text("the theme file cannot be read");
    case Fault::Empty:
        return text("the theme file is empty");
    case Fault::TooLarge:
        return text("the theme file is larger than a theme can be");
    case Fault::NoResourceFile:
        return text("the file is no theme file");
    case Fault::OutsideTheFile:
        return text("the theme file is damaged: its contents point outside the file");
    case Fault::BlockDoesNotUnpack:
        return text("the theme file is damaged: a compressed block does not unpack");
    case Fault::BlockLargerThanStated:
        return text("the theme file is damaged: a compressed block unpacks to more than it states");
    case Fault::BlockOfAnotherSize:
        return text("the theme file is damaged: a compressed block unpacks to another size than it states");
    case Fault::BlockTooLarge:
        return text("the theme file is damaged: a compressed block states a size larger than a theme file holds");
    }
    return {};
}

bool ResourceFileCheck::isSoundFile(const QString& path)
{
    return read(path).fault == Fault::None;
}

ResourceFileCheck::Read ResourceFileCheck::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, Fault::Unreadable};
    const qint64 size = file.size();
    if (size == 0)
        return {{}, Fault::Empty};
    if (size > MaxFileBytes)
        return {{}, Fault::TooLarge};
    QByteArray bytes = file.read(size);
    if (bytes.size() != size)
        return {{}, Fault::Unreadable};
    if (const Fault fault = faultOf(QByteArrayView(bytes)); fault != Fault::None)
        return {{}, fault};
    return {std::move(bytes), Fault::None};
}

QByteArray ResourceFileCheck::readSoundFile(const QString& path)
{
    return read(path).bytes;
}

} // namespace Touch
