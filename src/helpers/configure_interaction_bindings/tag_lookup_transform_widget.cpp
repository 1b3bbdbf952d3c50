#include "helpers/configure_interaction_bindings/tag_lookup_transform_widget.h"

#include "helpers/configure_interaction_bindings/drag_enabled_tag_model.h"
#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/tag_lookup_list_view.h"
#include "helpers/configure_interaction_bindings/tag_lookup_model.h"
#include "model/core/tag_set.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "models/tag_model.h"
#include "style/vesko_subtitle_label.h"

TagLookupTransformWidget::TagLookupTransformWidget(TagModel& tags, QWidget* parent)
    : LookupTransformWidget(parent)
{
    setObjectName(QStringLiteral("tagLookupTransformWidget"));
    m_dragModel = new DragEnabledTagModel(this);
    m_dragModel->setSourceModel(&tags);
    m_lookupModel = new TagLookupModel(this);
    m_lookupModel->setObjectFilter([this](std::uint32_t tag) { return isSinkTag(tag); });
    connect(m_lookupModel, &TagLookupModel::tagIdsChanged, this, &TagLookupTransformWidget::storeTags);
    auto* lookupList = new TagLookupListView(this);
    lookupList->setModel(m_lookupModel);
    setUp(lookupList);
    cardList()->setModel(m_dragModel);
}

TagLookupTransformWidget::~TagLookupTransformWidget() = default;

void TagLookupTransformWidget::retranslate()
{
    promptLabel()->setText(tr("Associate project tags by dragging onto numbered list."));
}

void TagLookupTransformWidget::setEditor(InteractionBindingEditor& editor)
{
    m_definition = std::dynamic_pointer_cast<TagLookupTransformDefinition>(editor.editCopy());
    const InteractionPropertyKey& sink = editor.binding().getSink();
    m_sinkTagSet = sink.providerArrayId == TagSet::_getArrayId()
                       ? m_dragModel->indexForTagSet(std::int32_t(sink.providerObjectId))
                       : QModelIndex();
    cardList()->setRootIndex(m_sinkTagSet);
    m_lookupModel->setObjectIds(m_definition ? m_definition->getTags() : std::vector<std::uint32_t>());
    setListsEnabled(m_sinkTagSet.isValid() && m_definition);
}

bool TagLookupTransformWidget::isSinkTag(std::uint32_t tagId) const
{
    const QModelIndex tag = m_dragModel->indexForTag(std::int32_t(tagId));
    return m_sinkTagSet.isValid() && tag.isValid() && tag.parent() == m_sinkTagSet;
}

void TagLookupTransformWidget::storeTags(const std::vector<std::uint32_t>& tagIds)
{
    if (m_definition)
        m_definition->setTags(tagIds);
}
