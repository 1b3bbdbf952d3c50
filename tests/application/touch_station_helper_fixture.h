/*
 * Sets up what a touch-station helper reads and lets a test drive its modal dialog. SetUp lays out
 * the two spaces, loads the themes, fills the theme model from them and points the context at the
 * fixture's own models, so a test can give the context to a helper at once. Stations are made and
 * changed inside edit(), then read again from the archive by id. run() queues the test's steps
 * before exec() blocks on the event loop that carries them out.
 */
#pragma once

// A real project with two spaces for the touch-station helper's tests, the
// real theme library over a temporary folder of two test themes, the real
// station models, tag model and undo framework, and the helper's context
// over them.

#include "application/placement_project.h"
#include "application/touch_station_helper_theme.h"
#include "appengine/services/undo_framework.h"
#include "commands/operations/tag_set_operations.h"
#include "commands/touch_theme_library_catalogue.h"
#include "helpers/configure_touch_station/configure_touch_station_helper.h"
#include "helpers/configure_touch_station/touch_station_helper_context.h"
#include "model/core/tag_set.h"
#include "model/stations/touch_station.h"
#include "models/tag_model.h"
#include "operations/station_operations.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"
#include "touch/theme_library_model.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace AppTest {

// Has to be a key the station model library knows, since touchStation() dereferences what
// findModel() returns for it.
inline const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

class TouchStationHelperFixture : public PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        // A fatal assertion in the base SetUp leaves that function alone, so it is asked for here
        // before the project is used.
        if (HasFatalFailure())
            return;
        hall = space(QRectF(0, 0, 200, 200));
        annex = space(QRectF(0, 0, 100, 100), 0, {300, 0});
        index();
        const QDir root(folder.path());
        ASSERT_TRUE(themes.loadThemeFolder(AppTest::writeTouchTheme(root, QStringLiteral("Lobby"), AppTest::LobbyTheme, Qt::red)));
        ASSERT_TRUE(
            themes.loadThemeFolder(AppTest::writeTouchTheme(root, QStringLiteral("Gallery"), AppTest::GalleryTheme, Qt::blue)));
        themeModel.populate(themes);
        context.themeModel = &themeModel;
        context.themes = &themes;
        context.tags = &tags;
        context.creation.models = &library;
        context.creation.themes = &catalogue;
        tags.reload();
    }
    void TearDown() override
    {
        // The reverse of SetUp's order: the tag model, loaded last, is emptied before the project
        // goes.
        tags.clear();
        PlacementProject::TearDown();
    }

    std::uint32_t touchStation(std::uint32_t number, std::uint32_t spaceId, const std::vector<PageSet>& pages = {})
    {
        std::uint32_t id = 0;
        edit([&] {
            TarnelOperations::StationSpec spec;
            spec.model = *library.findModel(Touch5);
            spec.userNumber = number;
            // The number sets the place too: station 3 stands at x 60, so stations of different
            // numbers do not share a point.
            spec.location = SpaceLocation{spaceId, QPointF(20.0 * number, 20)};
            spec.pages = pages;
            id = TarnelOperations::createStation(spec);
        });
        return id;
    }
    void change(std::uint32_t id, const std::function<void(TouchStation&)>& work)
    {
        edit([&] { work(*Archive::editObject<TouchStation>(id)); });
    }
    static Pellin::Bitvector set(std::initializer_list<std::uint32_t> ids)
    {
        // Holds 100 bits, so ids from 0 to 99 fit.
        Pellin::Bitvector bits(100);
        for (std::uint32_t id : ids)
            bits.set(id);
        return bits;
    }
    static Archive::ConstObjectPtr<TouchStation> station(std::uint32_t id)
    {
        return Archive::findObject<TouchStation>(id);
    }
    // An occupancy tag set with its tags; the tag model follows.
    std::uint32_t tagSet()
    {
        std::uint32_t id = 0;
        edit([&] { id = *VeskoOperations::createTagSet(TagSet::Occupancy, {}); });
        tags.reload();
        return id;
    }
    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        return Archive::findObject<TagSet>(setId)->getTagIds();
    }
    UndoFramework& undo() { return services.undoFramework(); }
    ConfigureTouchStationHelper::Services helperServices()
    {
        return {services.undoFramework(), services.selectionManager(), services.commandServices()};
    }

    // Runs the helper modally; `drive` runs once it is shown and must close it.
    static void run(ConfigureTouchStationHelper& helper, const std::function<void(ConfigureTouchStationHelper&)>& drive)
    {
        bool ran = false;
        // The zero timer fires once exec() runs the event loop, so `drive` meets an open dialog.
        QTimer::singleShot(0, [&] {
            ran = true;
            drive(helper);
            // The qualified call goes past the helper's own reject(); without it exec() would not
            // return from a dialog left open.
            if (helper.isVisible())
                helper.QDialog::reject();
        });
        helper.exec();
        EXPECT_TRUE(ran) << "the helper was shown";
    }

    StationModelLibrary library;
    TestSupport::TempDir folder;
    Touch::ThemeLibrary themes{false, QString()};
    // Takes `themes` in its constructor and so has to be declared after it.
    TouchThemeLibraryCatalogue catalogue{themes};
    ThemeLibraryModel themeModel;
    TagModel tags;
    // Holds pointers to the members above and must not outlive the fixture.
    TouchStationHelperContext context;
    std::uint32_t hall = 0;
    std::uint32_t annex = 0;
};

} // namespace AppTest
