#pragma once

// What a reader of the screen hears of the patch grid: a table of the shown
// universe's channels, row by row as the grid lays them out, each cell named
// by its channel number and the fixture patched on it ("Channel 17: Strip
// 16 2"), or "free", and described by the fixture's own channel in it;
// selected where the grid marks the fixture selected, focused where the
// cell cursor stands while the grid has the focus. No universe shown: no
// cells. The readers are told when the patch or the universe changes and
// when the cell cursor moves. The factory gives this interface to every
// PatchView.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

class PatchView;
class QObject;

class PatchViewAccessible : public VirtualItemsAccessible
{
public:
    explicit PatchViewAccessible(PatchView* view);
    ~PatchViewAccessible() override;

    // The factory to install on QAccessible: this interface for a
    // PatchView, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    PatchView* view() const;

    int itemCount() const override;
    QString itemText(int channel, QAccessible::Text kind) const override;
    QAccessible::State itemState(int channel) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::Cell; }
    QRect itemRect(int channel) const override;
    int focusItem() const override;
    int tableColumns() const override;
};
