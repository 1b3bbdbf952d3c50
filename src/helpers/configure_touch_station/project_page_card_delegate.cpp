/*
 * Puts a settings button on some checked cards and reports a press on it through settingsClicked.
 * decorateCard adds the button, editorEvent offers mouse events to the action handler first, and
 * actionPressed reads the page type from the index the event belongs to.
 */
#include "helpers/configure_touch_station/project_page_card_delegate.h"

#include "helpers/configure_touch_station/project_page_templates_model.h"
#include "style/icons.h"

#include <QMouseEvent>

ProjectPageCardDelegate::ProjectPageCardDelegate(QObject* parent)
    : CheckedItemDelegate(parent)
{
    reloadIcons();
}

ProjectPageCardDelegate::~ProjectPageCardDelegate() = default;

void ProjectPageCardDelegate::reloadIcons()
{
    CheckedItemDelegate::reloadIcons();
    m_settingsIcon = Icons::loadIcon(QStringLiteral("settings"), {{QIcon::Normal, QIcon::Off}});
}

bool ProjectPageCardDelegate::hasSettings(const QModelIndex& index)
{
    // A partially checked row counts as checked; a row without a check state reads as 0, which is
    // Unchecked.
    const bool checked = index.data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
    const auto type = index.data(ProjectPageTemplatesModel::TypeRole).value<Touch::PageTemplateType>();
    return checked && (type == Touch::PageTemplateType::Tags || type == Touch::PageTemplateType::Welcome);
}

void ProjectPageCardDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    // Running the base class first keeps its own actions, if it adds some, ahead of the settings
    // button.
    CheckedItemDelegate::decorateCard(card, index);
    if (hasSettings(index))
        card.actions.push_back(CardAction{0, m_settingsIcon, QStyle::State_Enabled});
}

bool ProjectPageCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The cast depends on the event test before it. A handled event ends here, so the base class
    // cannot also toggle the check mark.
    if (isCardMouseEvent(event)
        && handleItemEvent(static_cast<QMouseEvent*>(event), cardForIndex(option, index), index))
        return true;
    return CheckedItemDelegate::editorEvent(event, model, option, index);
}

bool ProjectPageCardDelegate::actionPressed(int)
{
    // The id is not needed because this class adds a single action.
    if (eventIndex().isValid())
        emit settingsClicked(eventIndex().data(ProjectPageTemplatesModel::TypeRole).value<Touch::PageTemplateType>());
    return true;
}
