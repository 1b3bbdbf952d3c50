#include "widgets/fixture_context_menu.h"

#include "models/space_filter_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "property_models/fixture_property_model.h"
#include "widgets/property_action_entries.h"

#include <QAction>
#include <QIcon>

namespace {

constexpr int FixtureMenuLine = PropertyActionEntries::Separator;

// The actions that carry the clicked object while the menu exists.
constexpr int FixtureMenuTransientActions[] = {FixturePropertyModel::CombineAction,
                                    FixturePropertyModel::AlignWithThisHorizontallyAction,
                                    FixturePropertyModel::AlignWithThisVerticallyAction};

} // namespace

FixtureContextMenu::FixtureContextMenu(FixturePropertyModel& fixtures, bool fromList, int fixtureId,
                                       int fixtureInstanceId, QWidget* parent)
    : TransientMenu(parent)
    , m_fixtures(&fixtures)
{
    PropertyActionEntries::add(*this, fixtures, {FixturePropertyModel::CloneAction});
    if (!fromList) {
        PropertyActionEntries::add(*this, fixtures, {FixturePropertyModel::CombineAction});
        addChangeSpaceMenu();
    }
    addSeparator();
    QMenu* grouping = addSubmenu(tr("Grouping"));
    grouping->setObjectName(QStringLiteral("groupingMenu"));
    PropertyActionEntries::add(*grouping, fixtures,
                               {FixturePropertyModel::CreateGroupAction, FixturePropertyModel::RemoveFromGroupsAction});
    addSeparator();
    if (!fromList) {
        QMenu* align = addSubmenu(tr("Align"));
        align->setObjectName(QStringLiteral("alignMenu"));
        PropertyActionEntries::add(
            *align, fixtures,
            {FixturePropertyModel::AlignLeftAction, FixturePropertyModel::AlignHorizontalCentreAction,
             FixturePropertyModel::AlignRightAction, FixturePropertyModel::AlignTopAction,
             FixturePropertyModel::AlignVerticalCentreAction, FixturePropertyModel::AlignBottomAction, FixtureMenuLine,
             FixturePropertyModel::AlignWithThisHorizontallyAction, FixturePropertyModel::AlignWithThisVerticallyAction,
             FixtureMenuLine, FixturePropertyModel::DistributeHorizontallyAction, FixturePropertyModel::DistributeVerticallyAction,
             FixtureMenuLine, FixturePropertyModel::ReflectHorizontallyAction, FixturePropertyModel::ReflectVerticallyAction});
        addSeparator();
        PropertyActionEntries::add(*this, fixtures, {FixturePropertyModel::RemoveFromCanvasAction});
    }
    PropertyActionEntries::add(*this, fixtures,
                               {FixturePropertyModel::UnpatchAction, FixtureMenuLine, FixturePropertyModel::DeleteAction});
    // Last, so that a menu that could not be built leaves no data behind.
    if (fromList)
        return;
    if (QAction* combine = fixtures.action(FixturePropertyModel::CombineAction))
        combine->setData(QVariant::fromValue(unsigned(fixtureId)));
    for (const int index : {FixturePropertyModel::AlignWithThisHorizontallyAction,
                            FixturePropertyModel::AlignWithThisVerticallyAction}) {
        if (QAction* align = fixtures.action(index))
            align->setData(QVariant::fromValue(unsigned(fixtureInstanceId)));
    }
}

FixtureContextMenu::~FixtureContextMenu()
{
    // A triggered action has run by now, whether the menu closed by a
    // choice, by dismissal or by an exception.
    if (!m_fixtures)
        return;
    for (const int index : FixtureMenuTransientActions) {
        if (QAction* action = m_fixtures->action(index))
            action->setData(QVariant());
    }
}

void FixtureContextMenu::addChangeSpaceMenu()
{
    m_changeSpace = addSubmenu(tr("Change space"));
    m_changeSpace->setObjectName(QStringLiteral("changeSpaceMenu"));
    const SpaceFilterModel& spaces = m_fixtures->spaceFilterModel();
    const bool enabled = spaces.rowCount() > 0
                         && (m_fixtures->flags(FixturePropertyModel::Space) & AbstractPropertyModel::Enabled);
    m_changeSpace->setEnabled(enabled);
    if (!enabled)
        return;
    for (int row = 0; row < spaces.rowCount(); ++row) {
        const QModelIndex index = spaces.index(row, 0);
        const int spaceId = index.data(ArchiveObjectModel::ObjectIdRole).toInt();
        QAction* entry = m_changeSpace->addAction(qvariant_cast<QIcon>(index.data(Qt::DecorationRole)),
                                                  index.data(Qt::DisplayRole).toString());
        connect(entry, &QAction::triggered, this, [fixtures = m_fixtures, spaceId] {
            if (fixtures)
                fixtures->setValue(FixturePropertyModel::Space, QVariant(spaceId));
        });
    }
}
