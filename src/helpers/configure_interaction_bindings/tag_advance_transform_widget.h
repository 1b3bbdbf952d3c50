#pragma once

// Edits a tag Advance transform: sequential or random order, and all tags of
// the sink tag set or a custom ordered choice of them. The candidates are the
// set's tags in the set's own order.

#include "helpers/configure_interaction_bindings/typed_advance_transform_widget.h"
#include "model/interfaces/tag_advance_transform_definition.h"

using TagAdvanceBase =
    TypedAdvanceTransformWidget<TagAdvanceTransformDefinition, &TagAdvanceTransformDefinition::getTags,
                                &TagAdvanceTransformDefinition::setTags, TagAdvanceTransformDefinition::CustomTags>;

class TagAdvanceTransformWidget : public TagAdvanceBase
{
    Q_OBJECT

public:
    explicit TagAdvanceTransformWidget(QWidget* parent = nullptr);
    ~TagAdvanceTransformWidget() override;

    void retranslate() override;

protected:
    std::vector<std::uint32_t> candidatesOf(int owner) const override;
    bool exists(std::uint32_t id) const override;
    void updateContentTexts() override;
};
