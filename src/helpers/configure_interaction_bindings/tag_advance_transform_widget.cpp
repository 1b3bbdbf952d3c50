#include "helpers/configure_interaction_bindings/tag_advance_transform_widget.h"

#include "archive/typed_access.h"
#include "io/tag_name_lookup.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "text_utils/text_utils.h"

TagAdvanceTransformWidget::TagAdvanceTransformWidget(QWidget* parent)
    : AdvanceTransformWidget(std::make_unique<TagNameLookup>(), 2, parent)
{
    setObjectName(QStringLiteral("tagAdvanceTransformWidget"));
}

TagAdvanceTransformWidget::~TagAdvanceTransformWidget() = default;

void TagAdvanceTransformWidget::retranslate()
{
    applyTexts({tr("In what order should the tags be activated?"), tr("Which tags should be activated?"),
                tr("Sequential"), tr("Random"), tr("Custom"), tr("Tags"), tr("Unused tags")});
}

void TagAdvanceTransformWidget::updateContentTexts()
{
    const QString tagSet = ownerId() < 0 ? QString() : TextUtils::tagSetName(std::uint32_t(ownerId()), false).text;
    setContentText(TagAdvanceTransformDefinition::AllTags, tr("All tags in %1").arg(tagSet));
}

bool TagAdvanceTransformWidget::takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy)
{
    m_definition = std::dynamic_pointer_cast<TagAdvanceTransformDefinition>(copy);
    return bool(m_definition);
}

int TagAdvanceTransformWidget::ownerOf(const InteractionPropertyKey& sink) const
{
    return sink.providerArrayId == TagSet::_getArrayId() ? int(sink.providerObjectId) : -1;
}

std::vector<std::uint32_t> TagAdvanceTransformWidget::candidatesOf(int owner) const
{
    const auto tagSet = Archive::findCommittedObject<TagSet>(Archive::ObjectId(owner));
    return tagSet ? tagSet->getTagIds() : std::vector<std::uint32_t>();
}

bool TagAdvanceTransformWidget::exists(std::uint32_t id) const
{
    return bool(Archive::findCommittedObject<Tag>(Archive::ObjectId(id)));
}

int TagAdvanceTransformWidget::customContent() const
{
    return TagAdvanceTransformDefinition::CustomTags;
}

int TagAdvanceTransformWidget::mode() const
{
    return m_definition ? int(m_definition->getAdvanceMode()) : -1;
}

int TagAdvanceTransformWidget::content() const
{
    return m_definition ? int(m_definition->getAdvanceContent()) : -1;
}

void TagAdvanceTransformWidget::storeMode(int mode)
{
    m_definition->setAdvanceMode(std::uint8_t(mode));
}

void TagAdvanceTransformWidget::storeContent(int content)
{
    m_definition->setAdvanceContent(std::uint8_t(content));
}

std::vector<std::uint32_t> TagAdvanceTransformWidget::storedList() const
{
    return m_definition ? m_definition->getTags() : std::vector<std::uint32_t>();
}

void TagAdvanceTransformWidget::storeList(std::vector<std::uint32_t> ids)
{
    m_definition->setTags(std::move(ids));
}
