#pragma once

// The patch view's default mouse handler: clicks select patch entries (Shift
// a range from the anchor, Control adds or removes), a click on an entry of
// a larger selection takes effect on release so that the selection can be
// dragged, a drag of the selection starts past the start-drag distance, and
// every change is published as the application's fixture selection. While
// it changes the application selection itself it holds its lock, so that the
// change coming back is not applied again.

#include "pellin_core/id_set.h"
#include "pellin_core/scope_lockable.h"
#include "widgets/patch/patch_view_canvas.h"

#include <QPoint>

class PatchRecordContainer;

class PatchViewCanvas::SelectionHandler : public PatchViewCanvas::AbstractMouseHandler
{
public:
    enum DeferredAction { Deselect = 0, ClearAndSelect = 1 };

    explicit SelectionHandler(PatchViewCanvas& view);
    ~SelectionHandler() override;

    void mousePress(QMouseEvent* event) override;
    void mouseMove(const QPoint& viewportPos, Qt::MouseButtons buttons) override;
    void mouseRelease(QMouseEvent* event) override;

    bool isSelected(std::uint32_t key) const { return Pellin::safeBitvectorTest(m_selected, key); }
    const Pellin::Bitvector& selectedKeys() const { return m_selected; }
    std::size_t selectedCount() const { return m_selected.count(); }
    bool hasAnchor() const { return m_anchorValid; }
    std::uint32_t anchor() const { return m_anchor; }
    bool deferredPending() const { return m_deferredPending; }

    // The click rules on a channel.
    void press(std::uint32_t channel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void release();
    void setAllSelected(bool state);
    void selectRange(std::uint32_t a, std::uint32_t b);
    void publishSelection();
    // True when anything changed.
    bool applySelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected);
    bool setFixturesSelected(const Pellin::Bitvector& fixtures, bool state);
    // Selects the entries that hold the records' addresses (a patch command's
    // completion); nothing is published.
    void selectRecords(const PatchRecordContainer& records);
    // Empties the selection without publishing or highlighting.
    void clearKeys();
    void dropAnchor() { m_anchorValid = false; }
    void updateUnpatchAction();
    void startDrag(const QPoint& pressPos);
    ScopeLockable& lock() { return m_lock; }

private:
    // Sets one entry's state; true when it changed.
    bool setSelected(const PatchModel::Patch& entry, bool state);

    PatchViewCanvas& m_view;
    Pellin::Bitvector m_selected;
    QPoint m_pressPos;
    bool m_dragArmed = false;
    std::uint32_t m_anchor = 0;
    bool m_anchorValid = false;
    std::uint32_t m_deferredChannel = 0;
    DeferredAction m_deferredAction = Deselect;
    bool m_deferredPending = false;
    ScopeLockable m_lock;
};
