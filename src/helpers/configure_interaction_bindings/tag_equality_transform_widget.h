#pragma once

// Edits a tag Matches transform: which tag of the source tag set the active
// tag is compared with. A stored tag that is no longer listed shows no row
// and stays stored until the user picks one; a source that is not a tag set
// leaves the list empty and disabled.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

#include <memory>

class QComboBox;
class QLabel;
class QStandardItemModel;
class TagEqualityTransformDefinition;
class TagModel;
class TagSortFilterModel;

class TagEqualityTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    explicit TagEqualityTransformWidget(TagModel& tags, QWidget* parent = nullptr);
    ~TagEqualityTransformWidget() override;

    void retranslate() override;
    void setEditor(InteractionBindingEditor& editor) override;

    QComboBox* tagCombo() const { return m_tagCombo; }

private:
    void onActivated(int row);

    TagModel* m_tagModel;
    TagSortFilterModel* m_tagFilter = nullptr;
    // Shown instead of the tags when the source is not a tag set.
    QStandardItemModel* m_noTags = nullptr;
    std::shared_ptr<TagEqualityTransformDefinition> m_definition;
    QLabel* m_questionLabel = nullptr;
    QComboBox* m_tagCombo = nullptr;
};
