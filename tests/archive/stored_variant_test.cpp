// Variants in archive streams: the listed types come back as written, every
// other stored type is refused before Qt's own reader sees it, and nothing
// outside the list is ever written.

#include "archive/binary_stream.h"
#include "archive/stored_variant_types.h"
#include "archive/text_stream.h"

#include "support/error_of.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDataStream>
#include <QEasingCurve>
#include <QPointF>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

using TestSupport::errorOf;

// File-local by an unnamed namespace: the registered type names are the bare
// class names, which the stored bytes and error texts below carry.
namespace {

// A project value type of the tests, stored by name.
struct Dimension
{
    qint32 millimetres = 0;
    bool operator==(const Dimension&) const = default;
};

QDataStream& operator<<(QDataStream& out, const Dimension& d)
{
    return out << d.millimetres;
}

QDataStream& operator>>(QDataStream& in, Dimension& d)
{
    return in >> d.millimetres;
}

// A value type with stream operators that no one entered for archives.
struct Unlisted
{
    qint32 value = 0;
    bool operator==(const Unlisted&) const = default;
};

QDataStream& operator<<(QDataStream& out, const Unlisted& u)
{
    return out << u.value;
}

QDataStream& operator>>(QDataStream& in, Unlisted& u)
{
    return in >> u.value;
}

} // namespace

Q_DECLARE_METATYPE(Dimension)
Q_DECLARE_METATYPE(Unlisted)

namespace StoredVariantTestFile {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The bytes Qt itself writes for a variant at the archive's data-stream settings.
QByteArray qtBytes(const QVariant& v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    Archive::configureArchiveDataStream(out);
    out << v;
    return bytes;
}

QByteArray archiveBytes(const QVariant& v)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Archive::BinaryOutStream out;
    out.setDevice(&buffer);
    out << v;
    return bytes;
}

// Reads one variant from the bytes; fails the test unless every byte was read.
QVariant readVariant(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Archive::BinaryInStream in;
    in.setDevice(&buffer);
    QVariant v;
    in >> v;
    if (in.hasFailed() || buffer.bytesAvailable() != 0)
        throw std::runtime_error("bytes left unread");
    return v;
}

class StoredVariants : public ::testing::Test
{
protected:
    void SetUp() override { Archive::registerStoredVariantType<Dimension>(); }
};

TEST_F(StoredVariants, ListedTypesComeBackAsWritten)
{
    const QVariant values[] = {
        QVariant(),
        QVariant(true),
        QVariant(-7),
        QVariant(7u),
        QVariant(qlonglong(-1) << 40),
        QVariant(qulonglong(1) << 63),
        QVariant(0.25),
        QVariant(QStringLiteral("text")),
        QVariant(QString()),
        QVariant(QStringList{"a", "b"}),
        QVariant(QVariantList{1, "two", QVariantList{3.5}}),
        QVariant(QVariantMap{{"level", 42}, {"nested", QVariantMap{{"on", false}}}}),
        QVariant::fromValue(Dimension{1250}),
        QVariant(QMetaType::fromType<int>()), // a null int: the flag comes back too
    };
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.metaType().name() ? value.metaType().name() : "invalid");
        const QByteArray bytes = archiveBytes(value);
        EXPECT_EQ(bytes, qtBytes(value)) << "the stored form is Qt's own";
        const QVariant back = readVariant(bytes);
        EXPECT_EQ(back.metaType(), value.metaType());
        EXPECT_EQ(back, value);
        EXPECT_EQ(back.isNull(), value.isNull());
    }

    // The text stream keeps a variant as its binary form: the same checks hold.
    TestSupport::TempDir dir;
    {
        Archive::TextOutStream out;
        out.open(dir.file("v.tarnt"));
        out << QVariant::fromValue(Dimension{3}) << QVariant(QVariantList{QVariant::fromValue(Dimension{4})});
        out.close();
    }
    Archive::TextInStream in;
    in.open(dir.file("v.tarnt"), Archive::CurrentArchiveVersion);
    QVariant a, b;
    in >> a >> b;
    EXPECT_EQ(a.value<Dimension>(), Dimension{3});
    EXPECT_EQ(b.toList().value(0).value<Dimension>(), Dimension{4});
}

// Qt's reader is never handed a stored type that this system does not write:
// an easing curve would come back holding a function pointer from the file.
TEST_F(StoredVariants, OtherStoredTypesAreRefused)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        std::string error;
    } cases[] = {
        {"easing curve, as Qt writes it", qtBytes(QVariant(QEasingCurve(QEasingCurve::InQuad))),
         "Unexpected variant type 29"},
        {"easing curve with a custom function", hex("0000001D 00 0000 4141414141414141"),
         "Unexpected variant type 29"},
        {"easing curve inside a list", hex("00000009 00 00000001 0000001D 00 0001"), "Unexpected variant type 29"},
        {"easing curve inside a map", hex("00000008 00 00000001 00000002 0041 0000001D 00 0001"),
         "Unexpected variant type 29"},
        {"hash", qtBytes(QVariant(QVariantHash{{"k", 1}})), "Unexpected variant type 28"},
        {"byte array", qtBytes(QVariant(QByteArray("ab"))), "Unexpected variant type 12"},
        {"point", qtBytes(QVariant(QPointF(1, 2))), "Unexpected variant type 26"},
        {"polygon", hex("00000047 00 7FFFFFFF"), "Unexpected variant type 71"},
        {"Qt 6 numbering of a user type", hex("00010000 00"), "Unexpected variant type 65536"},
        {"a project type never entered", qtBytes(QVariant::fromValue(Unlisted{5})), "Unexpected variant type Unlisted"},
        {"a Qt type by name", hex("00000400 00 0000000D 5145617369 6E67437572 766500 0000"),
         "Unexpected variant type QEasingCurve"},
        {"a name without its zero", hex("00000400 00 00000009 44696D656E73696F6E 00000001"),
         "Error reading from file"},
        {"a name longer than any type's", hex("00000400 00 00100000 44"), "Error reading from file"},
        {"a list counting more than the stream holds", hex("00000009 00 FFFFFFFF 00000002 00 00000001"),
         "Error reading from file"},
        {"an int cut short", hex("00000002 00 0000"), "Error reading from file"},
        {"no null flag", hex("00000002"), "Error reading from file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { readVariant(c.bytes); }), c.error);
    }

    // Lists nested past the depth limit end the read, not the stack.
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += hex("00000009 00 00000001");
    deep += hex("00000000 01");
    EXPECT_EQ(errorOf([&] { readVariant(deep); }), "Error reading from file");
}

// What the reader would refuse never reaches a file.
TEST_F(StoredVariants, TheWriterRefusesWhatTheReaderWould)
{
    const QVariant refused[] = {
        QVariant(QEasingCurve(QEasingCurve::OutBounce)),
        QVariant(QVariantList{1, QVariant(QPointF(1, 2))}),
        QVariant(QVariantMap{{"k", QVariant::fromValue(Unlisted{1})}}),
    };
    for (const QVariant& value : refused) {
        SCOPED_TRACE(value.typeName());
        EXPECT_THROW(archiveBytes(value), std::runtime_error);
    }
    // Only project types with stream operators can be entered.
    EXPECT_THROW(Archive::registerStoredVariantType(QMetaType::fromType<QPointF>()), std::logic_error);
}

} // namespace StoredVariantTestFile
