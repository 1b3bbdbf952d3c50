/*
 * Supplies the shared Advance editor with its tag texts, the tags of the owning set and a test for
 * whether a tag exists. Both lookups read committed objects from the archive at each call, so no
 * copy is held here.
 */
#include "helpers/configure_interaction_bindings/tag_advance_transform_widget.h"

#include "archive/typed_access.h"
#include "io/tag_name_lookup.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "text_utils/text_utils.h"

TagAdvanceTransformWidget::TagAdvanceTransformWidget(QWidget* parent)
    : TagAdvanceBase(std::make_unique<TagNameLookup>(), TagSet::_getArrayId(), 2, parent)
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
    // The sign is tested before the cast, since -1 would otherwise be looked up as tag set
    // 4294967295.
    const QString tagSet = ownerId() < 0 ? QString() : TextUtils::tagSetName(std::uint32_t(ownerId()), false).text;
    setContentText(TagAdvanceTransformDefinition::AllTags, tr("All tags in %1").arg(tagSet));
}

std::vector<std::uint32_t> TagAdvanceTransformWidget::candidatesOf(int owner) const
{
    const auto tagSet = Archive::findCommittedObject<TagSet>(Archive::ObjectId(owner));
    // A tag set that is not found gives an empty list. The ids are passed on as the set holds
    // them, without looking up each tag.
    return tagSet ? tagSet->getTagIds() : std::vector<std::uint32_t>();
}

bool TagAdvanceTransformWidget::exists(std::uint32_t id) const
{
    return bool(Archive::findCommittedObject<Tag>(Archive::ObjectId(id)));
}
