#pragma once

// Edits a tag Toggle transform: the tag of the sink tag set to activate when
// the input turns off and when it turns on, each either a tag or no change.
// Activation starts from the set's default tag, else its first tag.

#include "helpers/configure_interaction_bindings/pair_transform_widget.h"

#include <QPersistentModelIndex>

class TagModel;
class TagPairTransformDefinition;
class TagSortFilterModel;

class TagPairTransformWidget : public PairTransformWidget
{
    Q_OBJECT

public:
    explicit TagPairTransformWidget(TagModel& tags, QWidget* parent = nullptr);
    ~TagPairTransformWidget() override;

    void retranslate() override;

protected:
    bool takeDefinition(const std::shared_ptr<InteractionTransformDefinition>& copy) override;
    bool loadSink(const InteractionPropertyKey& sink) override;
    std::uint32_t sinkDefault() const override;
    int rowOf(QComboBox& combo, std::uint32_t id) const override;
    int idRole() const override;
    std::uint32_t stored(Side side) const override;
    void store(Side side, std::uint32_t id) override;

private:
    TagModel* m_tagModel;
    TagSortFilterModel* m_tagFilter = nullptr;
    std::shared_ptr<TagPairTransformDefinition> m_definition;
    std::uint32_t m_tagSetId = NoChange;
    QPersistentModelIndex m_tagSetIndex;
};
