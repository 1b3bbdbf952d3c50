/*
 * Binds a widget to one tag set after checking the set's existence and kind, then leaves loading
 * and refreshing to the subclass.
 */
#include "helpers/configure_tags/configure_tag_set_widget.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"

ConfigureTagSetWidget::ConfigureTagSetWidget(const ConfigureTagsServices& services, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_services(services)
{
}

void ConfigureTagSetWidget::setTagSet(std::uint32_t tagSetId)
{
    const auto tagSet = Archive::findObject<TagSet>(tagSetId);
    if (!tagSet || tagSet->getType() != getTagSetType())
        return;
    // Stored before loading, so tagSetId() already names the new set inside loadTagSet.
    m_tagSetId = tagSetId;
    loadTagSet(tagSetId);
}

void ConfigureTagSetWidget::refreshTagSet()
{
    if (m_tagSetId >= 0)
        refresh(std::uint32_t(m_tagSetId));
}
