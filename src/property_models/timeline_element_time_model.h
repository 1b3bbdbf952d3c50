#pragma once

// The timing of the timeline elements selected in a timeline element
// editor: their common start, end, length, fade and release times
// (milliseconds) and skew type and direction. A timing field is shown once
// an element is selected; the skew fields are editable but never shown.
// Every edit goes back to the editor, which carries it out as one undoable
// edit and then refreshes the model; the model never reads the selection by
// itself. An edit that changes no element reports false. An element the
// timeline no longer holds is skipped.

#include "editor/timeline_el_editor.h"
#include "model/core/skew_direction.h"
#include "model/core/skew_type.h"
#include "property_models/common_value.h"
#include "pellin_widgets/property/abstract_property_model.h"

class TimelineElementTimeModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Start = 0,
        End = 1,
        Length = 2,
        Fade = 3,
        Release = 4,
        SkewTypeProperty = 5,
        SkewDirectionProperty = 6,
    };

    // The kinds of its skew edits, as merge keys: named keys of the editor,
    // so they meet none of the editor's own kinds (a release or a move).
    static constexpr std::int32_t SkewTypeMergeKey = TimelineElEditor::NamedMergeKeyBase;
    static constexpr std::int32_t SkewDirectionMergeKey = TimelineElEditor::NamedMergeKeyBase + 1;
    static_assert(SkewDirectionMergeKey < TimelineElEditor::ReservedMergeKeyLimit);

    // The editor owns the model and outlives it.
    explicit TimelineElementTimeModel(TimelineElEditor* editor, QObject* parent = nullptr);
    ~TimelineElementTimeModel() override;

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;

    // Reads the editor's selected elements of its timeline again.
    void refresh();

    // One edit of the selected elements; false when none changed.
    bool setSkewType(SkewType type);
    bool setSkewDirection(SkewDirection direction);

    // The translated name of a skew type or direction ("Unknown" beyond the list).
    static QString skewTypeName(std::uint32_t type);
    static QString skewDirectionName(std::uint32_t direction);

private:
    TimelineElEditor* m_editor;
    CommonValue<int> m_start;
    CommonValue<int> m_end;
    CommonValue<int> m_length;
    CommonValue<int> m_fade;
    CommonValue<int> m_release;
    CommonValue<SkewType> m_skewType;
    CommonValue<SkewDirection> m_skewDirection;
};
