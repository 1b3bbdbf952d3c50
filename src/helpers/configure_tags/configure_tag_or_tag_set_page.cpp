/*
 * Gives both pages an undo manager of their own and turns data changes of the tag model into calls
 * to tagSetChanged or tagChanged, chosen by the array the changed row belongs to.
 */
#include "helpers/configure_tags/configure_tag_or_tag_set_page.h"

#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "models/tag_model.h"

ConfigureTagOrTagSetPage::ConfigureTagOrTagSetPage(HelperWidget& helper, const ConfigureTagsServices& services)
    : HelperPage(std::make_unique<HelperUndoManager>(services.undo), helper)
    , m_services(services)
{
    connect(&services.tags, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first) { dispatchModelChange(first); });
}

bool ConfigureTagOrTagSetPage::hasUnsavedChanges() const
{
    // Typing is counted separately because it is not yet a recorded edit that canUndo would
    // report.
    return (undoManager() && undoManager()->canUndo()) || hasTypingNotCommitted();
}

bool ConfigureTagOrTagSetPage::confirmLeave()
{
    // The question is put only when there is something to lose; otherwise leaving is allowed at
    // once.
    return !hasUnsavedChanges() || confirmDiscardChanges();
}

void ConfigureTagOrTagSetPage::dispatchModelChange(const QModelIndex& first)
{
    const int array = first.data(TagModel::ArrayRole).toInt();
    const std::uint32_t id = first.data(TagModel::ObjectIdRole).toUInt();
    if (array == int(TagSet::_getArrayId()))
        tagSetChanged(id);
    else if (array == int(Tag::_getArrayId()))
        tagChanged(id);
}
