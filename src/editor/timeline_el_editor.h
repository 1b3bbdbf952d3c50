#pragma once

// The non-visual editor behind the timeline widgets: the selection of
// elements of the timeline its row model shows, whether clicked and dragged
// times snap to the edges of existing elements, and the edits of the
// selected elements' times and values. The application's subclass answers
// the snapping from its action and carries the edits out as undo commands;
// here they change nothing and report false.

#include "pellin_core/id_set.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class TimelineEl;
class TimelineRowModel;

class TimelineElEditor : public QObject
{
    Q_OBJECT

public:
    enum SelectFlag : int { Select = 1, Deselect = 2, ClearFirst = 4 };

    // The model is not owned and outlives the editor.
    explicit TimelineElEditor(TimelineRowModel* model);
    ~TimelineElEditor() override;

    TimelineRowModel* rowModel() const { return m_model; }

    bool isSelected(std::uint32_t index) const;
    const Pellin::Bitvector& selection() const { return m_selection; }
    // Select wins over Deselect; ClearFirst keeps the set's size.
    void select(std::uint32_t index, int flags);
    void setSelection(const Pellin::Bitvector& selection);
    void clearSelection();

    virtual bool isSnapToPresetsEnabled() const;

    // Applies the function to a copy of every selected element and commits
    // the changed copies as one edit under the text; false when none changed.
    using ElementModifier = std::function<void(std::uint32_t index, TimelineEl& element)>;
    virtual bool modifySelectedElements(const QString& text, const ElementModifier& modify, int propertyId);
    // Each selected element whose value differs takes the new one, as one
    // edit (milliseconds; the length sets end = start + length); false when
    // no selected element changes.
    virtual bool setSelectedElementsStart(int start);
    virtual bool setSelectedElementsEnd(int end);
    virtual bool setSelectedElementsLength(int length);
    virtual bool setSelectedElementsFadeTime(int fade);
    virtual bool setSelectedElementsReleaseTime(int release);

signals:
    void selectionChanged();

protected:
    virtual void onSelectionChanged();

private:
    void notifySelectionChanged();

    TimelineRowModel* m_model;
    Pellin::Bitvector m_selection;
};
