#pragma once

// Edits a tag mapping: the sink tag set's tags are dragged onto the
// numbered table. Only a drop or a cleared slot writes the table, whole.

#include "helpers/configure_interaction_bindings/lookup_transform_widget.h"

#include <QPersistentModelIndex>

#include <cstdint>
#include <memory>
#include <vector>

class DragEnabledTagModel;
class TagLookupModel;
class TagLookupTransformDefinition;
class TagModel;

class TagLookupTransformWidget : public LookupTransformWidget
{
    Q_OBJECT

public:
    explicit TagLookupTransformWidget(TagModel& tags, QWidget* parent = nullptr);
    ~TagLookupTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    DragEnabledTagModel* dragModel() const { return m_dragModel; }
    TagLookupModel* lookupModel() const { return m_lookupModel; }

private:
    void storeTags(const std::vector<std::uint32_t>& tagIds);
    bool isSinkTag(std::uint32_t tagId) const;

    std::shared_ptr<TagLookupTransformDefinition> m_definition;
    DragEnabledTagModel* m_dragModel = nullptr;
    TagLookupModel* m_lookupModel = nullptr;
    QPersistentModelIndex m_sinkTagSet;
};
