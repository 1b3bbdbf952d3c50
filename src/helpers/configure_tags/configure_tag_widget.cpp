/*
 * Moves a tag editor between tags: setTag filters by existence and kind before applyTag switches,
 * and refresh reloads the bound tag.
 */
#include "helpers/configure_tags/configure_tag_widget.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"

ConfigureTagWidget::ConfigureTagWidget(const ConfigureTagsServices& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
}

void ConfigureTagWidget::setTag(std::int64_t tagId)
{
    if (tagId < 0) {
        // Any negative id becomes -1, the one detached value.
        m_tagId = -1;
        applyTag(-1);
        return;
    }
    const auto tag = Archive::findObject<Tag>(std::uint32_t(tagId));
    const auto tagSet = Archive::findObject<TagSet>(UsageTracker::getTagSetOfTag(std::uint32_t(tagId)));
    if (!tag || !tagSet || tagSet->getType() != tagSetType())
        return;
    m_tagId = tagId;
    applyTag(tagId);
}

void ConfigureTagWidget::refresh()
{
    // No check for a detached widget, so load has to accept -1.
    load(m_tagId);
}
