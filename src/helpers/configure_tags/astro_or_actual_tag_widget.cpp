/*
 * Joins the common name and number editor with a start-time component that pushes its own
 * commands. Applying a tag hands its id to that component, and loading then fills the component
 * from the tag.
 */
#include "helpers/configure_tags/astro_or_actual_tag_widget.h"

#include "helpers/configure_tags/astro_or_actual_time_component.h"
#include "helpers/configure_tags/tag_name_component.h"
#include "helpers/configure_tags/tag_number_component.h"
#include "model/core/tag_set.h"

#include <QGridLayout>

AstroOrActualTagWidget::AstroOrActualTagWidget(const ConfigureTagsServices& services, QWidget* parent)
    : CommonTagWidget(TagSet::TwentyFourHourRhythm, services, parent)
    , m_start(std::make_unique<AstroOrActualTimeComponent>(AstroOrActualTimeComponent::All))
{
    m_start->addToGrid(grid());
    m_start->undoFramework = &services.undo;
    m_start->commandServices = services.commands;
    // The tab order can only be chained between editors that exist: name, then number, then start.
    if (nameComponent()->editor() && numberComponent()->editor() && m_start->editor()) {
        setTabOrder(nameComponent()->editor(), numberComponent()->editor());
        setTabOrder(numberComponent()->editor(), m_start->editor());
    }
    retranslate();
}

// The start component goes before the widgets it placed.
AstroOrActualTagWidget::~AstroOrActualTagWidget() = default;

void AstroOrActualTagWidget::retranslate()
{
    CommonTagWidget::retranslate();
    if (m_start)
        m_start->retranslate();
}

void AstroOrActualTagWidget::applyTag(std::int64_t tagId)
{
    // loadFromTag looks the tag up by objectId, so the id is stored before the base class goes on
    // with the tag.
    m_start->objectId = int(tagId);
    CommonTagWidget::applyTag(tagId);
}

void AstroOrActualTagWidget::load(std::int64_t tagId)
{
    CommonTagWidget::load(tagId);
    // A negative id means no tag; loadFromTag would cast it to a large unsigned id.
    if (tagId >= 0)
        m_start->loadFromTag();
}
