#pragma once

// The non-visual editor behind the timeline widgets: the selection of
// elements of the timeline its row model shows, and whether clicked and
// dragged times snap to the edges of existing elements. The application's
// subclass answers the snapping from its action.

#include "pellin_core/id_set.h"

#include <QObject>

#include <cstdint>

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

signals:
    void selectionChanged();

protected:
    virtual void onSelectionChanged();

private:
    void notifySelectionChanged();

    TimelineRowModel* m_model;
    Pellin::Bitvector m_selection;
};
