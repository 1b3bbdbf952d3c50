#include "touch/station_library_model.h"
#include "touch/station_model_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace StationModelLibraryTestFile {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray modelFile(const QByteArray& key, const QByteArray& modelClass = "\"Touch\"",
                     const QByteArray& screen = R"({"width": 640, "height": 400})", const QByteArray& name = "\"Panel\"",
                     const QByteArray& hardware = "\"KVJ5\"")
{
    return "{\"name\": " + name + ", \"key\": \"" + key + "\", \"class\": " + modelClass + ", \"screen_size\": " + screen +
           ", \"hardware_type\": " + hardware + "}";
}

TEST(StationModelLibrary, TheBuiltInModelsAreTheThreeShipped)
{
    StationModelLibrary library;
    ASSERT_EQ(library.count(), 3);
    const StationModel* touch8 = library.findModel(QUuid::fromString(QStringLiteral("800A3FA3-8032-4A85-BB1B-BEC259606A2F")));
    ASSERT_NE(touch8, nullptr);
    EXPECT_EQ(touch8->name, QStringLiteral("Touch 8"));
    EXPECT_EQ(touch8->screenSize, QSize(1024, 768));
    EXPECT_EQ(touch8->modelClass, StationModelClass::TouchPanel);
    EXPECT_EQ(touch8->hardwareType, 112);
    const StationModel* app = library.findModel(QUuid::fromString(QStringLiteral("F841592A-8796-40E8-9B11-23E4B75294DA")));
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->modelClass, StationModelClass::MobileTouchDevice);
    EXPECT_EQ(app->hardwareType, 113);
    EXPECT_EQ(library.modelAt(-1), nullptr);
    EXPECT_EQ(library.modelAt(3), nullptr);

    StationLibraryModel& list = library.listModel();
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_FALSE(list.headerData(1, Qt::Horizontal).isValid());
    EXPECT_EQ(list.index(0, 0).data().toString(), library.modelAt(0)->name);
    EXPECT_EQ(list.index(2, 0).data(StationLibraryModel::KeyRole).toUuid(), library.modelAt(2)->key);
}

TEST(StationModelLibrary, EachFieldIsCheckedAndABrokenFileLeftOut)
{
    const QByteArray key = "{9a7c51e2-3b14-4f0e-8d2a-6c5b4e3f2a10}";
    struct Case {
        const char* what;
        QByteArray file;
        bool accepted;
        int modelClass;
        QSize size;
    };
    const std::vector<Case> cases = {
        {"class any case, spaced", modelFile(key, "\" touchMOBILE \""), true, 1, {640, 400}},
        {"class another word", modelFile(key, "\"tablet\""), false, 0, {}},
        {"class a number", modelFile(key, "1"), false, 0, {}},
        {"no height", modelFile(key, "\"touch\"", R"({"width": 1280})"), true, 0, {1280, 480}},
        {"fractional width", modelFile(key, "\"touch\"", R"({"width": 10.5, "height": 300})"), true, 0, {800, 300}},
        {"negative height", modelFile(key, "\"touch\"", R"({"width": 10, "height": -3})"), true, 0, {10, 480}},
        {"screen size a string", modelFile(key, "\"touch\"", "\"800x480\""), false, 0, {}},
        {"key not a UUID", modelFile("panel-1"), false, 0, {}},
        {"empty name", modelFile(key, "\"touch\"", "{}", "\"\""), false, 0, {}},
        {"name a number", modelFile(key, "\"touch\"", "{}", "5"), false, 0, {}},
        {"hardware a number", modelFile(key, "\"touch\"", "{}", "\"P\"", "111"), false, 0, {}},
        {"hardware unknown", modelFile(key, "\"touch\"", "{}", "\"P\"", "\"NOPE\""), false, 0, {}},
        {"not an object", "[1, 2]", false, 0, {}},
        {"not JSON", "{\"name\": ", false, 0, {}},
        {"too large", "{\"name\": \"" + QByteArray(StationModelLibrary::MaxModelFileBytes, 'a') + "\"}", false, 0, {}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath(QStringLiteral("model.json"));
        writeFile(path, c.file);
        const std::optional<StationModel> model = StationModelLibrary::parseModel(path);
        EXPECT_EQ(model.has_value(), c.accepted) << c.what;
        if (model && c.accepted) {
            EXPECT_EQ(static_cast<int>(model->modelClass), c.modelClass) << c.what;
            EXPECT_EQ(model->screenSize, c.size) << c.what;
        }
    }
    EXPECT_FALSE(StationModelLibrary::parseModel(folder.filePath(QStringLiteral("missing.json"))));
    EXPECT_FALSE(StationModelLibrary::parseModel(folder.path()));
}

TEST(StationModelLibrary, TwoFilesWithOneKeyKeepTheFirstListed)
{
    QTemporaryDir folder;
    const QByteArray key = "62cdcac9-4ab5-4735-9fce-38c456163194";
    writeFile(folder.filePath(QStringLiteral("a.json")), modelFile(key, "\"touch\"", "{}", "\"First\""));
    writeFile(folder.filePath(QStringLiteral("b.JSON")), modelFile(key, "\"touch\"", "{}", "\"Second\""));
    writeFile(folder.filePath(QStringLiteral("c.json")), modelFile("{00000000-0000-0000-0000-00000000000c}"));
    writeFile(folder.filePath(QStringLiteral("d.txt")), modelFile("{00000000-0000-0000-0000-00000000000d}"));
    QDir(folder.path()).mkdir(QStringLiteral("e.json"));
    StationModelLibrary library(folder.path());
    ASSERT_EQ(library.count(), 2);
    EXPECT_EQ(library.modelAt(0)->name, QStringLiteral("First"));
    EXPECT_EQ(library.findModel(QUuid::fromString(QString::fromLatin1(key)))->name, QStringLiteral("First"));
    EXPECT_EQ(library.findModel(QUuid::createUuid()), nullptr);

    StationModelLibrary empty(folder.filePath(QStringLiteral("missing")));
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.listModel().rowCount(), 0);
}

} // namespace StationModelLibraryTestFile
