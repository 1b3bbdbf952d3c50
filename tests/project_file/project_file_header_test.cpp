// The project file header: its 29 bytes, every check of the reader, the
// product and edition checks of the application, and the build stamp.

#include "archive/database.h"
#include "project_file/build_info.h"
#include "project_file/build_stamp.h"
#include "project_file/project_file_header.h"
#include "project_file/project_session.h"

#include <QBuffer>
#include <QDataStream>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ProjectFileHeaderTestFile {

const QUuid uuid = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
const QByteArray uuidBytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

QByteArray headerBytes(std::uint16_t version)
{
    QByteArray bytes = QByteArray::fromHex("5461726E");
    bytes.append(char(version >> 8)).append(char(version & 0xFF));
    bytes.append(uuidBytes);
    if (version >= 1)
        bytes.append(char(0x07)); // content code
    if (version >= 2)
        bytes.append(QByteArray::fromHex("00000102")); // save revision
    if (version >= 3)
        bytes.append(char(2)); // product kind
    if (version >= 4)
        bytes.append(char(3)); // edition
    return bytes;
}

int readHeader(const QByteArray& bytes, ProjectFileHeader& header, QString& error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return header.read(&buffer, error);
}

RunningProduct running(std::uint8_t edition, bool developerMode)
{
    RunningProduct product;
    product.productName = QStringLiteral("Lumeri Kivorra");
    product.siblingProductName = QStringLiteral("Lumeri Plotwright");
    product.edition = edition;
    product.developerMode = developerMode;
    product.editionName = [](std::uint8_t e) { return QStringLiteral("Edition %1").arg(e); };
    return product;
}

TEST(ProjectFileHeader, WriteAlwaysGivesTheTwentyNineBytesOfVersionFour)
{
    ProjectFileHeader header;
    header.headerVersion = 2;
    header.projectUuid = uuid;
    header.contentCode = 4;
    header.saveRevision = 0x01020304;
    header.productKind = 2;
    header.flavour = 1;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(header.write(&buffer));
    EXPECT_EQ(buffer.data().toHex(), QByteArray("5461726e0004") + uuidBytes.toHex() + "04" + "01020304" + "0201");
    EXPECT_EQ(buffer.data().size(), 29);
}

TEST(ProjectFileHeader, EachVersionReadsItsLengthAndImpliedFields)
{
    struct Case
    {
        std::uint16_t version;
        int length;
        std::uint8_t contentCode;
        std::uint32_t saveRevision;
        std::uint8_t productKind;
        std::uint8_t flavour;
    };
    // Fields an older header lacks keep the values the record had (99, 9999).
    const Case cases[] = {
        {0, 22, 99, 9999, 1, 0}, {1, 23, 7, 9999, 1, 0}, {2, 27, 7, 0x102, 1, 0},
        {3, 28, 7, 0x102, 2, 1}, {4, 29, 7, 0x102, 2, 3},
    };
    for (const Case& c : cases) {
        ProjectFileHeader header;
        header.contentCode = 99;
        header.saveRevision = 9999;
        QString error;
        EXPECT_EQ(readHeader(headerBytes(c.version), header, error), c.length) << c.version;
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(header.headerVersion, c.version);
        EXPECT_EQ(header.projectUuid, uuid);
        EXPECT_EQ(header.contentCode, c.contentCode) << c.version;
        EXPECT_EQ(header.saveRevision, c.saveRevision) << c.version;
        EXPECT_EQ(header.productKind, c.productKind) << c.version;
        EXPECT_EQ(header.flavour, c.flavour) << c.version;
    }
    // A version-3 header of another product has no edition.
    QByteArray other = headerBytes(3);
    other[27] = 1;
    ProjectFileHeader header;
    QString error;
    EXPECT_EQ(readHeader(other, header, error), 28);
    EXPECT_EQ(header.flavour, 0);
}

TEST(ProjectFileHeader, RefusalsAndTheirMessages)
{
    struct Case
    {
        QByteArray bytes;
        int result;
        const char* message;
    };
    QByteArray version5 = headerBytes(4);
    version5[5] = 5;
    QByteArray version65535 = headerBytes(4);
    version65535[4] = char(0xFF);
    version65535[5] = char(0xFF);
    const Case cases[] = {
        {QByteArray("Tarx") + headerBytes(4).mid(4), -1, "Unrecognised file format"},
        {QByteArray("PK\x03\x04rest of a zip file", 22), -1, "Unrecognised file format"},
        {version5, -1,
         "File format is too new: the project file is in format 5, and this version of the program reads formats up "
         "to 4. Open it with a newer version of the program."},
        {version65535, -1,
         "File format is too new: the project file is in format 65535, and this version of the program reads formats "
         "up to 4. Open it with a newer version of the program."},
        {headerBytes(0).left(21), -2, ""},
        {QByteArray(), -2, ""},
    };
    for (const Case& c : cases) {
        ProjectFileHeader header;
        QString error;
        EXPECT_EQ(readHeader(c.bytes, header, error), c.result) << c.bytes.toHex().constData();
        EXPECT_EQ(error, QString::fromLatin1(c.message));
    }
}

TEST(ProjectFileHeader, ATruncatedHeaderIsNeverReadPastItsData)
{
    for (std::uint16_t version = 0; version <= 4; ++version) {
        const QByteArray full = headerBytes(version);
        for (int size = 0; size < full.size(); ++size) {
            ProjectFileHeader header;
            QString error;
            EXPECT_EQ(readHeader(full.left(size), header, error), -2) << version << " " << size;
            EXPECT_TRUE(error.isEmpty());
        }
    }
}

TEST(ProjectFileHeader, AReadHeaderWritesBackItsContentCodeAndIdentity)
{
    ProjectFileHeader header;
    QString error;
    ASSERT_EQ(readHeader(headerBytes(4), header, error), 29);
    header.saveRevision = 0x0A0B0C0D;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    header.write(&buffer);
    QByteArray expected = headerBytes(4);
    expected.replace(23, 4, QByteArray::fromHex("0A0B0C0D"));
    EXPECT_EQ(buffer.data().toHex(), expected.toHex());
}

TEST(ProjectFileOrigin, ProductAndEditionChecks)
{
    struct Case
    {
        std::uint8_t productKind;
        std::uint8_t fileEdition;
        std::uint8_t runningEdition;
        bool developerMode;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {2, 1, 1, false, 29, ""},
        {2, 3, 3, false, 29, ""},
        {2, 3, 1, true, 29, ""},
        {2, 4, 1, true, 29, ""},
        {2, 3, 1, false, -1, "Edition 1 cannot open Edition 3 projects"},
        {2, 1, 3, true, -1, "Edition 3 cannot open Edition 1 projects"},
        {1, 1, 1, false, -1, "Lumeri Kivorra cannot open Lumeri Plotwright projects"},
        // Both fail: the edition's message is the one given.
        {1, 0, 1, false, -1, "Edition 1 cannot open unknown projects"},
        {2, 2, 1, false, -1, "Edition 1 cannot open Edition 2 projects"},
        {2, 9, 1, false, -1, "Edition 1 cannot open unknown projects"},
    };
    for (const Case& c : cases) {
        ProjectFileHeader header;
        header.productKind = c.productKind;
        header.flavour = c.fileEdition;
        QString error;
        EXPECT_EQ(checkProjectFileOrigin(29, header, running(c.runningEdition, c.developerMode), error), c.result);
        EXPECT_EQ(error, QString::fromLatin1(c.message));
    }
    ProjectFileHeader header;
    QString error = QStringLiteral("kept");
    EXPECT_EQ(checkProjectFileOrigin(-2, header, running(1, false), error), -2);
    EXPECT_EQ(error, QStringLiteral("kept"));
}

TEST(BuildStamp, StampVersionsReadWhatTheyHold)
{
    Archive::OpenInitialiser load;
    stampBuildInfo(load);
    QDataStream in(load.headerData);
    BuildStamp stamp;
    readBuildStamp(in, stamp);
    EXPECT_EQ(stamp.stampVersion, 2u);
    EXPECT_EQ(stamp.programVersion.toByteArray(), runningProgramVersion().toByteArray());
    // Seven hexadecimal digits, zeros outside a git checkout, as the About page shows them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{7}$")).match(stamp.sourceRevision).hasMatch())
        << stamp.sourceRevision.toStdString();
    EXPECT_EQ(stamp.sourceRevision, BuildInfo::commit());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")).match(BuildInfo::buildTime()).hasMatch())
        << BuildInfo::buildTime().toStdString();
    // The build's one date, which the build system gives the library and
    // this test alike, in the compiler's form: a day of one digit has two
    // blanks before it.
    EXPECT_EQ(stamp.buildDate, QStringLiteral(KIVORRA_BUILD_DATE));
    EXPECT_EQ(stamp.buildDate.size(), 11) << stamp.buildDate.toStdString();
    EXPECT_TRUE(QLocale::c().toDate(stamp.buildDate.simplified(), QStringLiteral("MMM d yyyy")).isValid())
        << stamp.buildDate.toStdString();
    EXPECT_EQ(readStoredProgramVersion(load.headerData).toByteArray(), QByteArray::fromHex("02010100"));

    for (std::uint32_t version : {0u, 1u}) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << version << QByteArray::fromHex("01020300") << QStringLiteral("abc") << QStringLiteral("date");
        QDataStream back(bytes);
        BuildStamp old;
        readBuildStamp(back, old);
        EXPECT_EQ(old.programVersion.toByteArray(), QByteArray::fromHex("01020300"));
        EXPECT_EQ(old.sourceRevision, version >= 1 ? QStringLiteral("abc") : QString());
        EXPECT_TRUE(old.buildDate.isEmpty());
    }
}

} // namespace ProjectFileHeaderTestFile
