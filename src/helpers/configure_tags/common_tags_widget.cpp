#include "helpers/configure_tags/common_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"
#include "model/core/tag_set.h"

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
    connect(m_list, &TagListWidget::newTag, this, &CommonTagsWidget::createNewTag);
    connect(m_list, &TagListWidget::editTag, this, &CommonTagsWidget::editTag);
}

void CommonTagsWidget::loadTagSet(std::uint32_t tagSetId)
{
    m_list->setTagSet(tagSetId);
}

void CommonTagsWidget::refresh(std::uint32_t)
{
    m_list->updateActions();
}
