#pragma once

// Opens the context menus of project objects: fixtures, scenes, spaces,
// devices (stations and remote devices), controllers, groups and media
// clips. Each menu is filled from the property model of its kind, whose
// actions act on the current selection of that kind; callers select the
// clicked object first when it is not selected. Menus open only in the
// "Select" mode, except the scene and media clip menus, whose entries follow
// the modes and which open only when they are not empty. A menu is shown
// without waiting for it (its actions run from their own signals) and
// deletes itself once it is hidden; opening another menu first deletes the
// one still open.
//
// The plan opens the menus of its items; a list opening one first calls
// leavePainter, so that a painter mode gives way to "Select" before the menu
// tests the mode.

#include "widgets/scene_context_menu.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class AbstractPropertyModel;
class FixturePropertyModel;
class QMenu;
class TransientMenu;
class QWidget;
class VeskoStateMachine;

class ObjectContextMenus : public QObject
{
    Q_OBJECT

public:
    // The property models the menus take their actions from, the modes they
    // test and what the scene menu's own entries do. Not owned; any may be
    // null, and its menu then never opens.
    struct Sources
    {
        VeskoStateMachine* modes = nullptr;
        FixturePropertyModel* fixtures = nullptr;
        const AbstractPropertyModel* scenes = nullptr;
        const AbstractPropertyModel* spaces = nullptr;
        const AbstractPropertyModel* stations = nullptr;
        const AbstractPropertyModel* remoteDevices = nullptr;
        const AbstractPropertyModel* controllers = nullptr;
        const AbstractPropertyModel* groups = nullptr;
        const AbstractPropertyModel* mediaClips = nullptr;
        SceneContextMenu::Hooks sceneHooks;
    };

    // The menus are children of the window (null: top-level menus).
    ObjectContextMenus(const Sources& sources, QWidget* window, QObject* parent = nullptr);
    ~ObjectContextMenus() override;

    // Each shows its menu at the global position and returns it, or null
    // when nothing opens.
    // fromList: the browser's fixture list asks (instance id -1); the plan
    // passes the fixture and the instance of the clicked item.
    QMenu* showFixtureMenu(const QPoint& position, bool fromList, int fixtureId, int fixtureInstanceId);
    QMenu* showSceneMenu(const QPoint& position, int sceneId);
    QMenu* showSpaceMenu(const QPoint& position);
    // Stations and remote devices share one menu.
    QMenu* showStationMenu(const QPoint& position);
    QMenu* showControllerMenu(const QPoint& position);
    QMenu* showGroupMenu(const QPoint& position);
    QMenu* showMediaClipMenu(const QPoint& position);

    // Leaves any painter mode at once (a list's right click).
    void leavePainter();
    // The menu shown last, while it exists.
    QMenu* openMenu() const { return m_open; }

private:
    bool selectActive() const;
    // Deletes the menu still open, if any.
    void closeOpenMenu();
    QMenu* show(TransientMenu* menu, const QString& name, const QPoint& position);

    Sources m_sources;
    QPointer<QWidget> m_window;
    QPointer<QMenu> m_open;
};
