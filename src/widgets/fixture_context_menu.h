#pragma once

// The plan's context menu of a fixture instance: the fixture properties'
// actions in groups. Before it is shown it stores the clicked instance's
// fixture in the data of "Combine" (action 2) and the clicked instance in the
// data of the two "Align with this" actions (11 and 12), which act on the
// object under the mouse rather than on the whole selection.

#include <QMenu>
#include <QPointer>

#include <cstdint>

class AbstractPropertyModel;

class FixtureContextMenu : public QMenu
{
    Q_OBJECT

public:
    FixtureContextMenu(const AbstractPropertyModel& fixtures, std::uint32_t instanceId, QWidget* parent = nullptr);
    // Clears the data it stored.
    ~FixtureContextMenu() override;

private:
    QPointer<const AbstractPropertyModel> m_fixtures;
};
