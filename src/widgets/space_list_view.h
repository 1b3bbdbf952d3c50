#pragma once

// The spaces tile's list: the project's spaces and groups as one list, each
// space followed by what it holds. Hovering a row highlights the group or the
// space on the plan. While a scene is edited, pressing a group row selects the
// group's fixtures for the scene (Ctrl adds, or removes a fully selected
// group); outside the scene editor a double click on a group selects its
// fixtures, and on a space fits the plan to it. The browser asks it which
// menu a row opens.

#include "widgets/browser_item_view.h"

#include <QListView>

#include <functional>

namespace VeskoItemModels {
class Groups;
} // namespace VeskoItemModels
class QAbstractState;
class SpaceAndGroupModel;
class SpaceGroupCache;
class SpaceMetaData;
class SpaceModel;
class VeskoSelectionManager;

class SpaceListView : public BrowserItemView<QListView>
{
    Q_OBJECT

public:
    // What the list works with; the menus and the fit may be left empty.
    struct Services
    {
        SpaceModel* spaces = nullptr;
        VeskoItemModels::Groups* groups = nullptr;
        VeskoSelectionManager* selection = nullptr;
        SpaceMetaData* spaceMetaData = nullptr;
        SpaceGroupCache* spaceGroups = nullptr;
        // The scene editor's mode: presses on groups pick fixtures while it runs.
        QAbstractState* sceneEditor = nullptr;
        std::function<void(int spaceId)> fitSpace;
        std::function<void(const QPoint& globalPosition)> groupMenu;
        std::function<void(const QPoint& globalPosition)> spaceMenu;
    };

    SpaceListView(ItemUnderMouse& itemUnderMouse, const Services& services, QWidget* parent = nullptr);
    ~SpaceListView() override;

    void setItemUnderMouse(const QModelIndex& index) override;
    // The menu of the row's kind at the global position; other kinds none.
    void showContextMenu(const QModelIndex& index, const QPoint& globalPosition);

    SpaceAndGroupModel* sourceModel() const { return m_joined; }
    Services& services() { return m_services; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool sceneEditorActive() const;
    void onDoubleClicked(const QModelIndex& index);

    Services m_services;
    SpaceAndGroupModel* m_joined = nullptr;
};
