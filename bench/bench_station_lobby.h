#pragma once

// The project and the preview of the benchmarks that press on a touch
// station's preview in the running program: a lobby of LED fixtures in rows
// of ten, a Touch 8 in it on the application's own theme with the lobby's
// pages given, and its preview opened as "Preview interface" opens it (which
// starts the project simulation), with its theme drawn; and where an item of
// the theme lies on the preview's view, for a press as the mouse gives it.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/simulation/stations/device_simulation_view.h"
#include "appengine/simulation/stations/offscreen_device_window_driver.h"
#include "appengine/simulation/stations/station_simulation_widget.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_running_program.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/stations/page_set.h"
#include "model/stations/touch_station.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "pellin_core/progress_handler.h"
#include "touch/app_engine.h"
#include "touch/every_page_project.h"
#include "touch/station_model_library.h"
#include "touch/theme_library.h"

#include <QQuickItem>
#include <QQuickRenderControl>
#include <QTest>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace BenchStationLobby {

inline constexpr qint64 WaitLimitNs = 10'000'000'000;
inline const QUuid Touch8(QStringLiteral("{800A3FA3-8032-4A85-BB1B-BEC259606A2F}"));

// The lobby, its fixtures of the model (their first elements) and the panel.
struct Lobby
{
    std::uint32_t space = 0;
    std::uint32_t station = 0;
    std::vector<std::uint32_t> elements;
};

inline std::uint32_t addLobby()
{
    return TarnelOperations::createSpace(QPointF(500, 500), QPolygonF(QRectF(0, 0, 4000, 2000)),
                                         Space::TopLevelSpaceId);
}

// Fixtures 0 to count - 1 of the model, placed in the lobby in rows of ten.
inline void addFixtures(Archive::DatabaseId db, Lobby& lobby, Archive::ObjectId modelId, int count)
{
    for (int i = 0; i < count; ++i) {
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserNumber(std::uint32_t(i + 1));
        Archive::ObjectId id = Archive::ObjectId(i);
        Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture), db);
        const Archive::ObjectPtr<Fixture> added = Archive::editObject<Fixture>(id, db);
        added->initialiseFromModel(modelId);
        lobby.elements.push_back(added->getElementIds().at(0));
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(id);
        instance->setLocation(SpaceLocation{lobby.space, QPointF(200 + (i % 10) * 300, 400 + (i / 10) * 600)});
        instance->setWidth(200);
        instance->setHeight(200);
        Archive::ObjectId instanceId = Archive::ObjectId(i);
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance), db);
    }
}

// The Touch 8 of the lobby, on the standard theme, opening on the lobby's
// scene page; `templates` the lobby's pages.
inline void addPanel(VeskoAppEngine& engine, Lobby& lobby, std::vector<PageTemplateEntry> templates)
{
    TarnelOperations::StationSpec spec;
    spec.model = *engine.stationModelLibrary().findModel(Touch8);
    spec.userNumber = 1;
    spec.userName = QStringLiteral("Lobby panel");
    spec.location = SpaceLocation{lobby.space, QPointF(3800, 1800)};
    PageSet pages;
    pages.fixturePages[Touch::PageObject{0, lobby.space}] = std::move(templates);
    pages.pageIdentifier.templateType = Touch::PageTemplateType::SceneRecall;
    pages.pageIdentifier.object = Touch::PageObject{0, lobby.space};
    spec.pages = {pages};
    lobby.station = TarnelOperations::createStation(spec);
    Archive::editObject<TouchStation>(Archive::ObjectId(lobby.station))->setTheme({TouchTest::StandardThemeUuid, 1});
}

inline bool processUntil(const std::function<bool()>& done)
{
    return BenchRunningProgram::processUntil(done, WaitLimitNs);
}

// The project open and the station's preview shown with its theme drawn;
// null when it cannot be (no OpenGL context, no theme).
inline StationSimulationWidget* openPreview(VeskoApp& program, const QString& projectPath, std::uint32_t station)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program.openProject(projectPath, nullptr, progress))
        return nullptr;
    VeskoAppEngine& engine = *program.engine();
    engine.gui().showWorkspace();
    engine.gui().resize(1440, 900);
    BenchRunningProgram::settle();
    if (!engine.touchThemeLibrary().contains(TouchTest::StandardThemeUuid))
        engine.touchThemeLibrary().loadThemeFolder(QStringLiteral(STANDARD_THEME_DIR));
    if (!engine.stationSimulationManager().showStation(station))
        return nullptr;
    auto* preview = qobject_cast<StationSimulationWidget*>(engine.stationSimulationManager().window(station));
    if (!preview || !QTest::qWaitForWindowExposed(preview))
        return nullptr;
    if (!processUntil([&] { return preview->runtime().themeContent() && preview->view()->driver().hasSceneGraphContext(); }))
        return nullptr;
    QTest::qWait(300); // the theme's first frames
    return preview;
}

// The first visible item of the theme with the name and, where one is
// given, the property value.
inline QQuickItem* themeItem(StationSimulationWidget& preview, const QString& name, const char* property = nullptr,
                             const QString& value = QString())
{
    std::vector<QQuickItem*> pending{preview.runtime().themeContent()};
    while (!pending.empty()) {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item || !item->isVisible())
            continue;
        if (item->objectName() == name && (!property || item->property(property).toString() == value))
            return item;
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    return nullptr;
}

// The centre of the item on the preview's view, laid out as the frames lay it out.
inline std::optional<QPoint> onView(StationSimulationWidget& preview, QQuickItem* item)
{
    if (!item)
        return std::nullopt;
    preview.view()->driver().renderControl()->polishItems();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const DeviceSimulationView& view = *preview.view();
    const QSize logical = view.driver().size();
    const QSize display = view.displaySize().isValid() ? view.displaySize() : view.size();
    if (logical.isEmpty())
        return std::nullopt;
    return QPointF(centre.x() * display.width() / logical.width(), centre.y() * display.height() / logical.height())
        .toPoint();
}

} // namespace BenchStationLobby
