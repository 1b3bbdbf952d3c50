/*
 * Presents a set's tags in one list widget, handing it the set to show and passing its requests to
 * add or edit a tag on as signals of its own.
 */
#include "helpers/configure_tags/common_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"
#include "model/core/tag_set.h"
#include "style/object_view_widget.h"

#include <QVBoxLayout>

CommonTagsWidget::CommonTagsWidget(std::uint8_t tagSetType, const ConfigureTagsServices& services, QWidget* parent)
    : ConfigureTagSetWidget(services, parent)
    , m_type(tagSetType)
    , m_list(new TagListWidget(services, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFocusProxy(m_list);
    m_list->setAddAndDeleteAllowed(tagSetType != TagSet::RotaryDial);
    // The list's signals are forwarded unchanged, so a listener connects to this widget and need
    // not know the list.
    connect(m_list, &TagListWidget::newTag, this, &CommonTagsWidget::createNewTag);
    connect(m_list, &TagListWidget::editTag, this, &CommonTagsWidget::editTag);
    retranslate();
}

void CommonTagsWidget::retranslate()
{
    // Kinds other than these three get no title from here.
    if (m_type == TagSet::TwentyFourHourRhythm || m_type == TagSet::Season)
        m_list->objectView()->setTitle(tr("A schedule will be automatically created based on these rules:"));
    else if (m_type == TagSet::TypeOfDay)
        m_list->objectView()->setTitle(tr("Specify your day types and when they occur:"));
}

void CommonTagsWidget::loadTagSet(std::uint32_t tagSetId)
{
    m_list->setTagSet(tagSetId);
}

void CommonTagsWidget::refresh(std::uint32_t)
{
    // A refresh updates the list's actions and does not set the tag set again.
    m_list->updateActions();
}
