#include "widgets/object_context_menus.h"

#include "appengine/services/exit_painter_event.h"
#include "appengine/services/modes/project_simulation_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "pellin_widgets/pellin_state.h"
#include "property_models/fixture_property_model.h"
#include "widgets/controller_context_menu.h"
#include "widgets/fixture_context_menu.h"
#include "widgets/group_context_menu.h"
#include "widgets/media_clip_context_menu.h"
#include "widgets/space_context_menu.h"
#include "widgets/station_context_menu.h"

#include <QMenu>
#include <QWidget>

namespace {

bool isMenuStateActive(const QAbstractState* state)
{
    return state && state->active();
}

} // namespace

ObjectContextMenus::ObjectContextMenus(const Sources& sources, QWidget* window, QObject* parent)
    : QObject(parent), m_sources(sources), m_window(window)
{
}

ObjectContextMenus::~ObjectContextMenus()
{
    closeOpenMenu();
}

bool ObjectContextMenus::selectActive() const
{
    return m_sources.modes && isMenuStateActive(m_sources.modes->selectState());
}

void ObjectContextMenus::leavePainter()
{
    if (!m_sources.modes)
        return;
    m_sources.modes->postEvent(new ExitPainterEvent);
    flushStateMachineEvents(m_sources.modes);
}

void ObjectContextMenus::closeOpenMenu()
{
    // At once rather than later: a fixture menu that went later would clear
    // the data the next one has just set.
    delete m_open.data();
}

QMenu* ObjectContextMenus::show(TransientMenu* menu, const QString& name, const QPoint& position)
{
    // Hidden by a choice or a dismissal, the menu deletes itself once the
    // chosen action (a helper, perhaps) has run.
    menu->setObjectName(name);
    m_open = menu;
    menu->popup(position);
    return menu;
}

QMenu* ObjectContextMenus::showFixtureMenu(const QPoint& position, bool fromList, int fixtureId,
                                           int fixtureInstanceId)
{
    if (!m_sources.fixtures || !selectActive())
        return nullptr;
    closeOpenMenu();
    return show(new FixtureContextMenu(*m_sources.fixtures, fromList, fixtureId, fixtureInstanceId, m_window),
                QStringLiteral("fixtureContextMenu"), position);
}

QMenu* ObjectContextMenus::showSceneMenu(const QPoint& position, int sceneId)
{
    if (!m_sources.scenes || !m_sources.modes || sceneId < 0)
        return nullptr;
    SceneContextMenu::Modes modes;
    modes.simulation = isMenuStateActive(m_sources.modes->projectSimulationActiveState());
    modes.select = selectActive();
    modes.editScene = isMenuStateActive(m_sources.modes->editSceneState());
    closeOpenMenu();
    auto* menu = new SceneContextMenu(*m_sources.scenes, modes, m_sources.sceneHooks, sceneId, m_window);
    if (!menu->hasEntries()) {
        delete menu;
        return nullptr;
    }
    return show(menu, QStringLiteral("sceneContextMenu"), position);
}

QMenu* ObjectContextMenus::showSpaceMenu(const QPoint& position)
{
    if (!m_sources.spaces || !selectActive())
        return nullptr;
    closeOpenMenu();
    return show(new SpaceContextMenu(*m_sources.spaces, m_window), QStringLiteral("spaceContextMenu"), position);
}

QMenu* ObjectContextMenus::showStationMenu(const QPoint& position)
{
    if (!m_sources.stations || !m_sources.remoteDevices || !selectActive())
        return nullptr;
    closeOpenMenu();
    return show(new StationContextMenu(*m_sources.stations, *m_sources.remoteDevices, m_window),
                QStringLiteral("stationContextMenu"), position);
}

QMenu* ObjectContextMenus::showControllerMenu(const QPoint& position)
{
    if (!m_sources.controllers || !selectActive())
        return nullptr;
    closeOpenMenu();
    return show(new ControllerContextMenu(*m_sources.controllers, m_window), QStringLiteral("controllerContextMenu"),
                position);
}

QMenu* ObjectContextMenus::showGroupMenu(const QPoint& position)
{
    if (!m_sources.groups || !selectActive())
        return nullptr;
    closeOpenMenu();
    return show(new GroupContextMenu(*m_sources.groups, m_window), QStringLiteral("groupsContextMenu"), position);
}

QMenu* ObjectContextMenus::showMediaClipMenu(const QPoint& position)
{
    if (!m_sources.mediaClips)
        return nullptr;
    auto* menu = new MediaClipContextMenu(*m_sources.mediaClips, selectActive(), m_window);
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    closeOpenMenu();
    return show(menu, QStringLiteral("mediaClipContextMenu"), position);
}
