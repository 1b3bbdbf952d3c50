#pragma once

// The channel grid of the universe the patch model shows: one numbered cell
// per channel, in rows that wrap at the viewport's width, with every patched
// fixture drawn as a rounded bar across its cells. The user selects entries
// (the selection is the application's fixture selection), unpatches them
// with Delete, moves or copies them by dragging, and patches fixture types
// and existing fixtures by painting or dropping them. The view stores nothing
// of the project: every change is an undo command, and the view redraws from
// the patch model's signals. Mouse input goes to one of four handlers: the
// selection handler, the two painters that follow the fixture painter's
// policy, and the handler of a patch-record drag over the view. They and the
// renderer know the view only as its `PatchViewCanvas`. From the keyboard a
// cell cursor moves with the arrows; Return patches the selected fixtures
// from its cell, Delete unpatches the selection, or the entry under the
// cursor when none is selected, each as the one undo step the mouse makes.

#include "models/patch_model.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/patch/patch_cell_cursor.h"
#include "widgets/patch/patch_view_canvas.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IdChangeSet;
class PatchRecordContainer;
class QAction;
class QHelpEvent;
class QMenu;
class QPainter;

class PatchView : public TranslatableWidget<QAbstractScrollArea, Ui::NoForm>, public PatchViewCanvas
{
    Q_OBJECT

public:
    PatchView(const Services& services, QWidget* parent = nullptr);
    ~PatchView() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void retranslate() override;

    void updateViewport() override;
    // The channel under a viewport point, -1 for none. The clamped form keeps
    // points beyond the grid's right and bottom edges on its last column and
    // row (a stretched preview follows the pointer out of the grid).
    int channelAt(const QPointF& viewportPos, bool clamped = false) const override;
    // Pushes the unpatch of the selected entries; nothing when none is selected.
    void unpatchSelection();
    // Runs `patch` (which pushes the patch of `patched` over `replaced`) now
    // when it unpatches no other fixture; otherwise asks first, once the drop
    // or the release that made it has ended, and runs it only on Replace.
    void patchAfterAsking(const PatchRecordContainer& replaced, const PatchRecordContainer& patched,
                          std::function<void()> patch) override;
    // The keyboard's patch of the fixtures, back to back from the channel
    // (0-based), in one undo step as a drop there; asks before unpatching
    // others, and says why when they may not be patched there. `patched`
    // runs once the patch is made: at once, or after the question's Replace
    // (never on its Cancel).
    bool patchFixturesAt(const std::vector<std::uint32_t>& fixtures, std::uint32_t channel,
                         std::function<void()> patched = {});
    // The selected fixtures patched at the cell cursor (Return), or at a
    // typed 1-based address, which the cursor moves to; false when nothing
    // was patched or asked (the user is told why).
    bool patchSelectionAtCellCursor(std::function<void()> patched = {});
    bool patchSelectionAtAddress(int address, std::function<void()> patched = {});
    // The application's selection changed (forwarded by the panel).
    void applySelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected);
    // Scrolls the first marked channel into view when it is out of it.
    void revealSelection();
    // The anchor dropped and Unpatch disabled; the selection itself stays.
    void reset();
    // Why the grid, dimmed under a painter, takes no drop: a universe of a
    // kind the fixtures cannot be patched to, or fewer channels than they
    // need. Empty while the painter's preview fits, and without a painter.
    QString dropRefusal() const override;
    QString hint() const override;
    void sayDone(const QString& words) override;
    // The words of the last move go (a later step made them stale).
    void dropDoneText();

    const Geometry& grid() const override { return m_geometry; }
    const ScrollContext& scrollContext() const override { return m_scroll; }
    const Services& services() const override { return m_services; }
    QAction* selectAllAction() const { return m_selectAll; }
    QAction* unpatchAction() const override { return m_unpatch; }
    SelectionHandler& selectionHandler() const override { return *m_selection; }
    QAbstractScrollArea& widget() override { return *this; }
    const QAbstractScrollArea& widget() const override { return *this; }
    NewFixturePainter& newFixturePainter() const { return *m_newPainter; }
    ExistingFixturePainter& existingFixturePainter() const { return *m_existingPainter; }
    PatchRecordDragHandler& dragHandler() const { return *m_dragHandler; }
    AbstractMouseHandler* currentHandler() const { return m_current; }
    Renderer& renderer() const { return *m_renderer; }
    const PatchCellCursor& cellCursor() const { return m_cellCursor; }
    // The context menu while it is open (tests close it).
    QMenu* contextMenu() const { return m_menu; }

    void showContextMenu(const QPoint& globalPos) override;
    // The selection handler and the drag handler start and end drags.
    void makeCurrent(AbstractMouseHandler* handler);
    // While a drag this view started runs, its drag events come from this
    // view even where the platform cannot name the drag's source.
    void setOwnDragRunning(bool running) override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateColumns();
    // The steps of a column update from the auto-scroll settings on.
    void applyGeometryChange();
    void updateScrollBars();
    // Works the hint's strip out again; the scroll range follows a change.
    void followHint();
    void onPolicyChanged();
    void onPatchChanged();
    void onUniverseChanged();
    void showToolTip(const QHelpEvent& event);
    // The pointer left the grid, rests (a key) or a window opened over it:
    // no hint of a click, no hover, no preview at it.
    void pointerGone();
    void clearPreviews();
    // A drop the universe cannot take, told in words after the drag ended.
    void tellRefusedDrop(const QString& why);
    void feedAutoScroll(const QPoint& viewportPos);
    void endDragHandling();
    QString refusalOf(const AbstractPainter& painter) const;
    PatchCellCursor::Grid cellGrid() const;
    int cellCursorStart() const;
    void showCellCursorOnKeyboardFocus(Qt::FocusReason reason);
    bool moveCellCursor(const QKeyEvent& event);
    void revealCell(int channel);
    void unpatchCellCursor();
    void paintCellCursor(QPainter& painter) const;

    Services m_services;
    Geometry m_geometry;
    ScrollContext m_scroll;
    QAction* m_selectAll = nullptr;
    QAction* m_unpatch = nullptr;
    QMenu* m_menu = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SelectionHandler> m_selection;
    std::unique_ptr<NewFixturePainter> m_newPainter;
    std::unique_ptr<ExistingFixturePainter> m_existingPainter;
    std::unique_ptr<PatchRecordDragHandler> m_dragHandler;
    AbstractMouseHandler* m_current = nullptr;
    bool m_ownDrag = false;
    // A plain click landed on a free channel: the hint says how to patch.
    bool m_freeChannelClicked = false;
    // The strip the hint takes at the viewport's foot, as last worked out:
    // the rows scroll above it.
    int m_hintStrip = 0;
    // What the last drop did, until the next press, key or universe shown.
    QString m_doneText;
    PatchCellCursor m_cellCursor;
};
