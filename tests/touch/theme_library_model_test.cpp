/*
 * Checks that a model filled from a theme library shows each theme as a top-level item with its
 * skins as children, and that previews are read on demand. The fixture writes a theme folder to a
 * temporary directory, loads it into the library and populates the model; the tests then query by
 * position, UUID and skin id. Two tests overwrite the picture on disk between these steps, so
 * their order decides which picture is expected. A fatal assertion in a helper leaves just that
 * helper, which is why the tests check HasFatalFailure after populateLobby.
 */
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"

#include "support/png_with_stated_size.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ThemeLibraryModelTestFile {

using Touch::ThemeLibrary;

// The file is closed when `file` goes out of scope, so the bytes are on disk once the call
// returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ThemeModel : public ::testing::Test
{
protected:
    // A theme folder with three skins, the middle one with a 3x2 preview.
    QString makeTheme(const QString& name, const QUuid& uuid)
    {
        const QString path = folder.filePath(name);
        // Three preview cases in one manifest: Day names a file that is not written, Night a real
        // picture, Dusk none. The ids 4, 7 and 9 differ from the rows 0 to 2, so a mix-up of id
        // and row shows.
        writeFile(path + QStringLiteral("/theme.json"),
                  "{\"uuid\": \"" + uuid.toByteArray() + "\", \"name\": \"" + name.toUtf8() +
                      "\", \"preview\": \"preview.png\", \"skins\": ["
                      "{\"id\": 4, \"name\": \"Day\", \"preview\": \"missing.png\"},"
                      "{\"id\": 7, \"name\": \"Night\", \"preview\": \"night.png\"},"
                      "{\"id\": 9, \"name\": \"Dusk\"}]}");
        writeFile(path + QStringLiteral("/theme.rcc"), "resources");
        QImage night(3, 2, QImage::Format_RGB32);
        night.fill(Qt::blue);
        EXPECT_TRUE(night.save(path + QStringLiteral("/night.png")));
        // The file exists but does not decode, so the theme's own picture must come out null.
        writeFile(path + QStringLiteral("/preview.png"), "not an image");
        return path;
    }

    // The library of the one theme "Lobby" under `key`, the model filled from it.
    void populateLobby()
    {
        ASSERT_TRUE(library.loadThemeFolder(makeTheme(QStringLiteral("Lobby"), key)));
        model.populate(library);
    }

    // Declared ahead of `library`, whose initializer takes a path from it. Members are destroyed
    // in reverse order, so the folder outlives the library and the model.
    QTemporaryDir folder;
    const QUuid key = QUuid::createUuid();
    ThemeLibrary library{false, folder.filePath(QStringLiteral("cache"))};
    ThemeLibraryModel model;
};

TEST_F(ThemeModel, AThemeWithThreeSkinsIsOneItemWithThreeChildren)
{
    populateLobby();
    if (HasFatalFailure())
        return;

    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex theme = model.index(0, 0);
    EXPECT_EQ(theme.data(ThemeLibraryModel::NameRole).toString(), QStringLiteral("Lobby"));
    EXPECT_EQ(theme.data(ThemeLibraryModel::ThemeKeyRole).toUuid(), key);
    EXPECT_FALSE(theme.data(Qt::DisplayRole).isValid());
    EXPECT_TRUE(theme.data(ThemeLibraryModel::ImageRole).value<QPixmap>().isNull());
    ASSERT_EQ(model.rowCount(theme), 3);

    const QModelIndex night = model.indexOfSkin(key, 7);
    EXPECT_EQ(night, model.index(1, 0, theme));
    EXPECT_EQ(night.data(ThemeLibraryModel::NameRole).toString(), QStringLiteral("Night"));
    EXPECT_EQ(night.data(ThemeLibraryModel::SkinIdRole).toInt(), 7);
    EXPECT_EQ(night.data(ThemeLibraryModel::ImageRole).value<QPixmap>().size(), QSize(3, 2));
    EXPECT_TRUE(model.indexOfSkin(key, 4).data(ThemeLibraryModel::ImageRole).value<QPixmap>().isNull());
    EXPECT_TRUE(model.indexOfSkin(key, 9).data(ThemeLibraryModel::ImageRole).value<QPixmap>().isNull());
    EXPECT_FALSE(model.indexOfSkin(key, 5).isValid());
    EXPECT_FALSE(model.indexOfSkin(QUuid::createUuid(), 7).isValid());
}

TEST_F(ThemeModel, ClearingEmptiesTheLookupsAndRepopulatingFindsTheNewItems)
{
    populateLobby();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(model.indexOf(key).isValid());
    model.clear();
    EXPECT_FALSE(model.indexOf(key).isValid());
    EXPECT_FALSE(model.indexOfSkin(key, 7).isValid());
    model.populate(library);
    EXPECT_EQ(model.indexOf(key), model.index(0, 0));
    EXPECT_EQ(model.indexOfSkin(key, 9), model.index(2, 0, model.index(0, 0)));
}

// The previews are read when a page first asks for them, not as the
// project opens, and once: the file as it is at the first request is shown.
TEST_F(ThemeModel, APreviewIsReadWhenFirstAskedForAndKept)
{
    populateLobby();
    if (HasFatalFailure())
        return;
    const QString night = library.themeFiles(key).path + QStringLiteral("/night.png");
    ASSERT_TRUE(QFile::exists(night));
    const auto save = [&night](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(night));
    };
    // The model was populated with a 3x2 picture in place. Getting 5x4 here proves that populate
    // did not read it, and 5x4 again after the 6x6 save proves that the first result was kept.
    save(5, 4);
    EXPECT_EQ(model.indexOfSkin(key, 7).data(ThemeLibraryModel::ImageRole).value<QPixmap>().size(), QSize(5, 4));
    save(6, 6);
    EXPECT_EQ(model.indexOfSkin(key, 7).data(ThemeLibraryModel::ImageRole).value<QPixmap>().size(), QSize(5, 4));
    // Filled again, the model reads the file anew.
    model.clear();
    model.populate(library);
    EXPECT_EQ(model.indexOfSkin(key, 7).data(ThemeLibraryModel::ImageRole).value<QPixmap>().size(), QSize(6, 6));
}

// A damaged preview, or one whose header states a huge size, is shown as no
// picture, and its file stays as it was.
TEST_F(ThemeModel, ADamagedPreviewIsNoPictureAndItsFileIsLeftAlone)
{
    populateLobby();
    if (HasFatalFailure())
        return;
    const QString night = library.themeFiles(key).path + QStringLiteral("/night.png");
    QFile goodFile(night);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray good = goodFile.readAll();
    goodFile.close();
    // Empty, cut in half, plain text, and two with a false stated size. 60000 by 60000 pixels at
    // four bytes each would take 14.4 GB; 3 by 4000 is just 12000 pixels and must still give no
    // picture.
    const QByteArray cases[] = {QByteArray(), good.left(good.size() / 2), QByteArray("not a picture"),
                                TestSupport::pngWithStatedSize(good, 60000, 60000),
                                TestSupport::pngWithStatedSize(good, 3, 4000)};
    for (const QByteArray& bytes : cases) {
        writeFile(night, bytes);
        // A preview once read is kept, so without clearing, later rounds would see the first
        // round's result.
        model.clear();
        model.populate(library);
        EXPECT_TRUE(model.indexOfSkin(key, 7).data(ThemeLibraryModel::ImageRole).value<QPixmap>().isNull());
        QFile after(night);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
    }
}

} // namespace ThemeLibraryModelTestFile
