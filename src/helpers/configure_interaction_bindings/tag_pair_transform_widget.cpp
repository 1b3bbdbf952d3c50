#include "helpers/configure_interaction_bindings/tag_pair_transform_widget.h"

#include "archive/typed_access.h"
#include "model/core/tag_set.h"
#include "model/interfaces/interaction_property_key.h"
#include "model/interfaces/tag_pair_transform_definition.h"
#include "models/tag_model.h"
#include "models/tag_sort_filter_model.h"

#include <QComboBox>

TagPairTransformWidget::TagPairTransformWidget(TagModel& tags, QWidget* parent)
    : TagPairBase(TagModel::ObjectIdRole, parent)
    , m_tagModel(&tags)
{
    setObjectName(QStringLiteral("tagPairTransformWidget"));
    m_tagFilter = new TagSortFilterModel(this);
    m_tagFilter->setSourceModel(m_tagModel);
    for (const Side side : {Off, On})
        combo(side)->setModel(m_tagFilter);
}

TagPairTransformWidget::~TagPairTransformWidget() = default;

void TagPairTransformWidget::retranslate()
{
    setSideTexts(tr("When the input is off, which tag should be activated?"),
                 tr("When the input is on, which tag should be activated?"), tr("No change"), tr("Activate tag"));
}

bool TagPairTransformWidget::loadSink(const InteractionPropertyKey& sink)
{
    const bool tagSet = sink.providerArrayId == TagSet::_getArrayId();
    m_tagSetId = tagSet ? sink.providerObjectId : NoChange;
    m_tagSetIndex = tagSet ? m_tagFilter->indexForTagSet(std::int32_t(sink.providerObjectId)) : QModelIndex();
    if (!m_tagSetIndex.isValid())
        return false;
    for (const Side side : {Off, On})
        combo(side)->setRootModelIndex(m_tagSetIndex);
    return true;
}

std::uint32_t TagPairTransformWidget::sinkDefault() const
{
    const auto tagSet = Archive::findCommittedObject<TagSet>(Archive::ObjectId(m_tagSetId));
    if (!tagSet)
        return NoChange;
    if (tagSet->getDefaultTagId() != NoChange)
        return tagSet->getDefaultTagId();
    return tagSet->getTagIds().empty() ? NoChange : tagSet->getTagIds().front();
}

int TagPairTransformWidget::rowOf(QComboBox&, std::uint32_t id) const
{
    const QModelIndex tag = m_tagFilter->indexForTag(std::int32_t(id));
    return tag.isValid() && tag.parent() == m_tagSetIndex ? tag.row() : -1;
}
