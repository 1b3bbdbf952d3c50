#pragma once

// Edits a tag Toggle transform: the tag of the sink tag set to activate when
// the input turns off and when it turns on, each either a tag or no change.
// Activation starts from the set's default tag, else its first tag.

#include "helpers/configure_interaction_bindings/typed_pair_transform_widget.h"
#include "model/interfaces/tag_pair_transform_definition.h"

#include <QPersistentModelIndex>

class TagModel;
class TagSortFilterModel;

using TagPairBase =
    TypedPairTransformWidget<TagPairTransformDefinition, &TagPairTransformDefinition::getOffTag,
                             &TagPairTransformDefinition::getOnTag, &TagPairTransformDefinition::setOffTag,
                             &TagPairTransformDefinition::setOnTag>;

class TagPairTransformWidget : public TagPairBase
{
    Q_OBJECT

public:
    explicit TagPairTransformWidget(TagModel& tags, QWidget* parent = nullptr);
    ~TagPairTransformWidget() override;

    void retranslate() override;

protected:
    bool loadSink(const InteractionPropertyKey& sink) override;
    std::uint32_t sinkDefault() const override;
    int rowOf(QComboBox& combo, std::uint32_t id) const override;

private:
    TagModel* m_tagModel;
    TagSortFilterModel* m_tagFilter = nullptr;
    std::uint32_t m_tagSetId = NoChange;
    QPersistentModelIndex m_tagSetIndex;
};
