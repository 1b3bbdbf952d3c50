// Clip thumbnails and the network list in the running application: the real
// engine and main window with a project activated from its working folder,
// whose resources hold a real picture and a file that no decoder reads. The
// picture's clip gets its thumbnail in the browser's Media tile once the
// metadata provider's job has stored it, announced by a change of the row's
// decoration; the broken clip answers at once and never gets one. On a
// virtual X display the Media tile draws the thumbnail and the network list
// draws the controller's card.

#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/vesko_preferences.h"
#include "application/context_tabs.h"
#include "application/activated_project.h"
#include "application/picture_run.h"
#include "archive/access.h"
#include "media/media_meta_data_provider.h"
#include "model/core/media_clip.h"
#include "models/vesko_item_models_media_clips.h"
#include "support/temp_dir.h"
#include "widgets/browser.h"
#include "widgets/network_context_widget.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QListView>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ClipThumbnailsInProgramTestFile {

const QUuid Picture(QStringLiteral("{5d0c1f7a-2b3e-4c5d-8e9f-0a1b2c3d4e5f}"));
const QUuid Broken(QStringLiteral("{6e1d2a8b-3c4f-4d6e-9fa0-1b2c3d4e5f60}"));
// A picture in the resources whose clip the test adds itself.
const QUuid LaterPicture(QStringLiteral("{7f2e3b9c-4d50-4e7f-a0b1-2c3d4e5f6071}"));

class ClipThumbnailsInProgram : public AppTest::ActivatedProject
{
protected:
    bool showsWindow() const override { return true; }
    bool followsCommits() const override { return true; }

    void addContent() override
    {
        const QString resources = open->project.folderPath() + QStringLiteral("/resources");
        ASSERT_TRUE(QDir().mkpath(resources));
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x90, 0x40));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                image.setPixelColor(x, y, QColor(0xD0, 0x30, 0x30));
        ASSERT_TRUE(image.save(resources + u'/' + Picture.toString(QUuid::WithBraces) + QStringLiteral(".png")));
        ASSERT_TRUE(
            image.save(resources + u'/' + LaterPicture.toString(QUuid::WithBraces) + QStringLiteral(".png")));
        QFile broken(resources + u'/' + Broken.toString(QUuid::WithBraces) + QStringLiteral(".mp4"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, '\x5A'));
        broken.close();

        Archive::EditContext edit(open->db());
        pictureClip = addClip(Picture, QStringLiteral("/imports/garden.png"), 1);
        brokenClip = addClip(Broken, QStringLiteral("/imports/damaged.mp4"), 2);
        edit.commit();
    }
    Archive::ObjectId addClip(const QUuid& resource, const QString& source, std::uint32_t number)
    {
        auto clip = std::make_shared<MediaClip>();
        clip->setResource(resource);
        clip->setSourcePath(source);
        clip->setUserNumber(number);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(clip), open->db());
        return id;
    }
    QListView* clips() const { return engine->gui().browser()->view(Browser::Media); }
    int rowOf(Archive::ObjectId clipId) const
    {
        return engine->mediaClipsModel().rowOfObject(clipId);
    }
    bool waitForThumbnail()
    {
        VeskoItemModels::MediaClips& model = engine->mediaClipsModel();
        return QTest::qWaitFor(
            [&] { return model.index(rowOf(pictureClip)).data(Qt::DecorationRole).isValid(); }, 20000);
    }

    Archive::ObjectId pictureClip = Archive::INVALID_OBJECT;
    Archive::ObjectId brokenClip = Archive::INVALID_OBJECT;
};

TEST_F(ClipThumbnailsInProgram, AThumbnailArrivesAsAChangeOfTheRowAndABrokenFileNeverGetsOne)
{
    VeskoItemModels::MediaClips& model = engine->mediaClipsModel();
    ASSERT_EQ(model.rowCount(), 2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // A clip added now has never been gathered: its thumbnail can only come
    // as a change of its row, after the list asks for it.
    Archive::ObjectId later = Archive::INVALID_OBJECT;
    edit([&] { later = addClip(LaterPicture, QStringLiteral("/imports/orchard.png"), 3); });
    ASSERT_EQ(model.rowCount(), 3);
    (void)model.index(rowOf(later)).data(Qt::DecorationRole);
    (void)model.index(rowOf(brokenClip)).data(Qt::DecorationRole);
    // The gathering thread stores the thumbnail before its queued signal
    // reaches the list: the row's change is what the view waits for.
    const QModelIndex picture = model.index(rowOf(later));
    const auto announced = [&] {
        for (const QList<QVariant>& call : changed)
            if (call.at(0).toModelIndex() == picture && call.at(2).value<QList<int>>().contains(Qt::DecorationRole))
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(announced, 20000));
    ASSERT_TRUE(picture.data(Qt::DecorationRole).isValid());
    ASSERT_TRUE(waitForThumbnail());
    const QImage thumbnail = picture.data(Qt::DecorationRole).value<QIcon>().pixmap(100, 100).toImage();
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(picture.data(), QStringLiteral("orchard.png"));

    engine->mediaMetaDataProvider().waitForJobs();
    QCoreApplication::processEvents();
    const QModelIndex broken = model.index(rowOf(brokenClip));
    EXPECT_FALSE(broken.data(Qt::DecorationRole).isValid());
    EXPECT_EQ(broken.data(), QStringLiteral("damaged.mp4"));
}

// Started by the picture test below on a virtual display: the Media tile and
// the network list grabbed from the screen, with the places of their rows.
TEST_F(ClipThumbnailsInProgram, GrabbedFromTheScreen)
{
    const QString prefix = qEnvironmentVariable("KIVORRA_TEST_CLIPS_PICTURE");
    if (prefix.isEmpty())
        GTEST_SKIP() << "run by ClipThumbnailsPicture.TheMediaTileAndTheNetworkListDrawTheirRows";
    engine->services().preferences().actionFor(VeskoPreferences::BrowserVisible)->setChecked(true);
    engine->services().preferences().actionFor(VeskoPreferences::ToolsVisible)->setChecked(true);
    engine->gui().showWorkspace();
    engine->gui().resize(1200, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&engine->gui()));
    // The network list is the page of the "Network" tab.
    AppTest::showContextTab(engine->gui(), AppTest::NetworkTab);
    engine->gui().browser()->tileAction(Browser::Media)->trigger();
    ASSERT_TRUE(waitForThumbnail());
    QTest::qWait(1200);
    const QImage picture = QGuiApplication::primaryScreen()->grabWindow(engine->gui().winId()).toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(prefix + QStringLiteral("window.png")));
    QFile places(prefix + QStringLiteral("places"));
    ASSERT_TRUE(places.open(QIODevice::WriteOnly));
    const auto write = [&](QListView* view, const QModelIndex& index) {
        QRect rect = view->visualRect(index);
        rect = QRect(view->viewport()->mapTo(&engine->gui(), rect.topLeft()), rect.size());
        places.write(QStringLiteral("%1 %2 %3 %4\n").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                         .toLatin1());
    };
    // The picture clip's row, then the controller's card.
    const QAbstractItemModel* shown = clips()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        if (shown->index(row, 0).data() == QStringLiteral("garden.png"))
            write(clips(), shown->index(row, 0));
    QListView* network = engine->gui().networkPanel()->view();
    ASSERT_EQ(network->model()->rowCount(), 1);
    write(network, network->model()->index(0, 0));
}

bool hasColourNear(const QImage& picture, const QRect& area, const QColor& colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) < 24 && std::abs(seen.green() - colour.green()) < 24
                && std::abs(seen.blue() - colour.blue()) < 24)
                return true;
        }
    return false;
}

TEST(ClipThumbnailsPicture, TheMediaTileAndTheNetworkListDrawTheirRows)
{
    if (!qEnvironmentVariable("KIVORRA_TEST_CLIPS_PICTURE").isEmpty())
        GTEST_SKIP() << "inside the picture run";
    TestSupport::VirtualDisplay display;
    ASSERT_FALSE(display.display().isEmpty()) << "Xvfb (Debian xvfb, scripts/setup.sh) did not start";
    TestSupport::TempDir pictures;
    const QString prefix = pictures.file(QStringLiteral("clips-"));
    ASSERT_TRUE(TestSupport::runPictureTest(display, QStringLiteral("KIVORRA_TEST_CLIPS_PICTURE"), prefix,
                                            QStringLiteral("ClipThumbnailsInProgram.GrabbedFromTheScreen")));

    const QImage picture(prefix + QStringLiteral("window.png"));
    ASSERT_FALSE(picture.isNull());
    std::vector<QRect> places = TestSupport::readPlaces(prefix + QStringLiteral("places"));
    ASSERT_EQ(places.size(), 2u);
    for (QRect& place : places) {
        place = place.intersected(picture.rect());
        ASSERT_FALSE(place.isEmpty());
    }
    // The clip's row shows the picture's two colours in its thumbnail.
    EXPECT_TRUE(hasColourNear(picture, places[0], QColor(0x20, 0x90, 0x40)));
    EXPECT_TRUE(hasColourNear(picture, places[0], QColor(0xD0, 0x30, 0x30)));
    // The controller's card draws its picture and texts.
    EXPECT_GT(TestSupport::colourCount(picture, places[1]), 3);
}

} // namespace ClipThumbnailsInProgramTestFile
