/*
 * Draws each chosen type as a card and turns a press on its bin into a deselection in the
 * selection model. decorateCard adds the bin only for a type the project does not use. editorEvent
 * builds the card for the row under the mouse and hands it to handleItemEvent; actionPressed then
 * takes the row from eventIndex and passes it to cardActionPressed, which also serves callers that
 * already have an index.
 */
#include "helpers/selected_fixture_model_delegate.h"

#include "models/fixture_model_helper_model.h"
#include "style/icons.h"

#include <QCoreApplication>
#include <QMouseEvent>

SelectedFixtureModelDelegate::SelectedFixtureModelDelegate(FixtureModelHelperModel& selection, QObject* parent)
    : VeskoItemDelegate(parent), m_selection(selection)
{
    cardTemplate.layout = CardStyle::Medium;
    reloadIcons();
}

void SelectedFixtureModelDelegate::reloadIcons()
{
    m_deleteIcon = Icons::loadIcon(QStringLiteral("delete"), {{QIcon::Normal, QIcon::Off}});
}

void SelectedFixtureModelDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    if (index.data(FixtureModelHelperModel::UsedInProjectRole).toBool()) {
        card.subtitle = QCoreApplication::translate("QStyledItemDelegate", "Used in project");
        card.flags |= CardStyle::HasSubtitle;
        card.subtitlePlacement = CardStyle::Beside;
        // On a computer whose library lacks the type, where it came from:
        // below the name, on a line of its own, so that it is read whole
        // (beside the name it was cut to "Used in project — its d...").
        if (index.data(FixtureModelHelperModel::DefinitionFromProjectRole).toBool()) {
            card.layout = CardStyle::Large;
            card.subtitle += QLatin1Char('\n')
                             + QCoreApplication::translate("QStyledItemDelegate",
                                                           "Its definition came with the project: your fixture "
                                                           "library lacks it.");
            card.subtitlePlacement = CardStyle::Below;
        }
        // Leaving here keeps the bin off the card, so a type in use offers nothing to press.
        return;
    }
    card.actions.push_back(CardAction{0, m_deleteIcon, QStyle::State_Enabled});
}

bool SelectedFixtureModelDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The test comes first because the cast below holds only for a mouse event; what the card does
    // not handle goes on to the base delegate.
    if (isCardMouseEvent(event)
        && handleItemEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index), index))
        return true;
    return VeskoItemDelegate::editorEvent(event, model, option, index);
}

bool SelectedFixtureModelDelegate::actionPressed(int id)
{
    const QModelIndex index = eventIndex();
    // Without a valid row the press counts as handled and nothing is deselected.
    return !index.isValid() || cardActionPressed(id, index);
}

bool SelectedFixtureModelDelegate::cardActionPressed(int, const QModelIndex& index)
{
    // The index may belong to a sorted proxy whose rows differ from the selection's, so the type
    // is named by its key and not by its row.
    m_selection.setSelected(keyFromVariant(index.data(FixtureModelHelperModel::KeyRole)), false);
    return true;
}
