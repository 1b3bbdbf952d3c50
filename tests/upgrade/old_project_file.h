#pragma once

// An older project file made for a test: a saved project whose database
// folder holds only the member files the test writes, each in the binary form
// of the archive version it names, so that the real open path reads them with
// the loaders of that version.

#include "../model/stream_bytes.h"
#include "project_file/default_objects.h"
#include "project_file/test_project.h"
#include "support/temp_dir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace UpgradeTest {

// A member file of one array at an archive version: the slots of the given
// objects, each the object's type tag and its bytes in the form of that version.
inline void writeMember(const QString& path, quint16 version,
                 const std::vector<std::pair<std::uint32_t, std::pair<std::uint32_t, QByteArray>>>& objects)
{
    Archive::BinaryOutStream out(version);
    out.open(path);
    out.beginTag(51, true); // the array section
    out << static_cast<quint32>(objects.size());
    for (const auto& [id, object] : objects) {
        out.beginTag(52, true); // a slot: id, sequence number, time stamp, member
        out << static_cast<quint32>(id) << quint32(0) << quint32(0);
        out.beginTag(object.first, true);
        out.writeRaw(object.second.constData(), object.second.size());
        out.endTag(object.first);
        out.endTag(52);
    }
    out.endTag(51);
    out.close();
}

// A space in its stored form (unchanged from before 300 to now): number,
// name, colour, location, outline, type and pixel matrix.
inline QByteArray storedSpace(std::uint32_t number, const QString& name)
{
    TestBytes::Bytes b;
    b.tag(441).u32(number).str(name).u32(0xFF00AA00);
    b.tag(445).u32(0xFFFFFFFF).f64(0).f64(0);
    b.tag(6).u32(3).f64(0).f64(0).f64(100).f64(0).f64(100).f64(50);
    return b.u8(0).u32(0xFFFFFFFF).data;
}

// A layout of 800 x 600 numbered 4 in the form of the version: number and
// name (a record from 300 on), the properties (size, background colour, the
// background image of the 62 to 302 form, grid flag and colour, one grid
// spacing and subdivision) and, from 300 on, the space id.
inline QByteArray storedLayout(quint16 version)
{
    TestBytes::Bytes b;
    if (version >= 300)
        b.tag(441);
    b.u32(4).str(QStringLiteral("Ground floor"));
    b.tag(169).i32(800).i32(600).u32(0xFF000000);
    b.raw(QByteArray(16, '\0')).str(QString()).u8(0);
    b.u8(1).u32(0xFFA0A0A4).i32(240).i32(4);
    if (version >= 300)
        b.u32(0xFFFFFFFF);
    return b.data;
}

// A station in the form of the version: number and name, location, then the
// model (name, key, class; the screen size from 388, the hardware type from
// 789) and, up to 789, two retired values.
inline QByteArray storedStation(quint16 version, std::uint32_t number, const QUuid& key, std::uint8_t modelClass)
{
    TestBytes::Bytes b;
    b.tag(441).u32(number).str(QString());
    b.tag(445).u32(0xFFFFFFFF).f64(0).f64(0);
    b.tag(450).str(QStringLiteral("Touch panel")).raw(key.toRfc4122()).u8(modelClass);
    if (version >= 388)
        b.i32(800).i32(480);
    if (version >= 789)
        b.u8(255);
    if (version <= 789)
        b.u32(0).u64(0);
    return b.data;
}

// A fixture without model, elements or patch in the form of the version
// (300 on): number and name, model id, element and visible-element ids, patch
// map, a retired value (300 to 503), maximum intensity, pan/tilt flags, dimmer
// curve, RDM ids (583 on), then up to 379 the DALI flag (set for an element
// byte other than 255) and from 380 the element byte, either followed by the
// DALI settings (levels, fade time and rate, prolong, colour temperatures
// from 681) when set; the fixture
// order last.
inline QByteArray storedFixture(quint16 version, std::uint32_t number, std::uint8_t elementByte,
                                std::uint8_t fadeRate = 7)
{
    TestBytes::Bytes b;
    b.tag(441).u32(number).str(QString());
    b.u32(0xFFFFFFFF);
    b.tag(6).u32(0).tag(6).u32(0).tag(6).u32(0);
    if (version <= 503)
        b.u32(0);
    b.u32(100).u8(0).u8(0).u8(0).u16(0);
    if (version >= 583)
        b.tag(6).u32(0);
    if (version <= 379)
        b.u8(elementByte != 255 ? 1 : 0);
    else
        b.u8(elementByte);
    if (elementByte != 255) {
        b.tag(199).u8(0).u8(254).u8(1).u8(255).u8(0).u8(fadeRate).u8(0).u8(0);
        if (version >= 681)
            b.u32(2700).u32(6500); // colour temperatures, from 681 on
    }
    return b.u32(number).data;
}

class OldProjectFile : public ::testing::Test
{
protected:
    // A saved project whose database holds only the members `write` puts in
    // its folder; the path of the file.
    void makeOldFile(const std::function<void(const QString& databaseFolder)>& write)
    {
        {
            ProjectFileTest::TestProject project;
            QString error;
            ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
            ASSERT_TRUE(saveProject(project, path, error)) << error.toStdString();
        }
        ProjectFileTest::TestProject editor;
        QString error;
        ASSERT_TRUE(openProject(editor, path, {}, error, nullptr)) << error.toStdString();
        QDir database(editor.folderPath() + QStringLiteral("/archive.tarn"));
        for (const QFileInfo& entry : database.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.fileName() == QStringLiteral(".tarnel_project"))
                continue;
            ASSERT_TRUE(entry.isDir() ? QDir(entry.filePath()).removeRecursively() : QFile::remove(entry.filePath()));
        }
        write(database.path());
        ASSERT_TRUE(editor.save(path, nullptr));
    }

    TestSupport::TempDir temp;
    QString path = temp.file(QStringLiteral("old.kivorra"));
};

} // namespace UpgradeTest
