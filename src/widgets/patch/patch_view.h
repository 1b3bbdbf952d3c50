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
// policy, and the handler of a patch-record drag over the view.

#include "models/patch_model.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/translatable_widget.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class AutoScrollController;
class DialogService;
class FixturePainter;
class IdChangeSet;
class ItemUnderMouse;
class PatchCache;
class PatchRecordContainer;
class QAction;
class QHelpEvent;
class QMenu;
class VeskoServices;

class PatchView : public TranslatableWidget<QAbstractScrollArea, Ui::NoForm>
{
    Q_OBJECT

public:
    // The grid's measures; setting a value recomputes the totals at once.
    struct Geometry
    {
        static constexpr int BaseSize = 44;

        int cellHeight = int(Pellin::dpiScaled(BaseSize));
        int cellWidth = (int(Pellin::dpiScaled(BaseSize)) * 4) / 3;
        int columns = 1;
        int channelCount = 512;
        int totalWidth = 0;
        int totalHeight = -1;

        // False when the value was unchanged. Columns never drop below one,
        // so that a viewport narrower than a cell cannot divide by zero.
        bool setColumns(int value);
        bool setChannelCount(int value);
        int rows() const;
        QRect cellRect(int channel) const;

    private:
        void recompute();
    };

    // What the view and its handlers share while scrolling.
    struct ScrollContext
    {
        PatchView* view = nullptr;
        Geometry* geometry = nullptr;
        AutoScrollController* autoScroll = nullptr;
        // Content coordinates of the viewport's top-left corner.
        QPoint scrollOffset;
    };

    // Live-output highlighting of the selected entries; either may be empty.
    struct Highlights
    {
        std::function<void()> clear;
        std::function<void(const PatchModel::Patch& entry, bool on)> set;
    };

    // The services the view and its handlers use.
    struct Services
    {
        VeskoServices& services;
        PatchModel& model;
        FixturePainter& painter;
        ItemUnderMouse& itemUnderMouse;
        const PatchCache& patchCache;
        Highlights highlights;
        // Where the view asks before a patch unpatches others (none: it does not ask).
        std::function<DialogService&()> dialogs;
    };

    enum RecordFlag : unsigned {
        Preview = 1,
        Selected = 2,
        Hovered = 4,
        Clashing = 8,
        FirstSegment = 16,
        LastSegment = 32,
        Dimmed = 64,
        Moving = 128,
        Dragged = 256,
        DropTarget = 512
    };

    // Receives the viewport's mouse events while it is the current handler.
    class AbstractMouseHandler
    {
    public:
        virtual ~AbstractMouseHandler() = default;
        virtual void mousePress(QMouseEvent* event) = 0;
        virtual void mouseMove(const QPoint& viewportPos, Qt::MouseButtons buttons) = 0;
        virtual void mouseRelease(QMouseEvent* event) = 0;
    };
    class SelectionHandler;
    class AbstractPainter;
    class NewFixturePainter;
    class ExistingFixturePainter;
    class PatchRecordDragHandler;
    class Renderer;

    PatchView(const Services& services, QWidget* parent = nullptr);
    ~PatchView() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void retranslate() override;

    void updateViewport();
    // The channel under a viewport point, -1 for none. The clamped form keeps
    // points beyond the grid's right and bottom edges on its last column and
    // row (a stretched preview follows the pointer out of the grid).
    int channelAt(const QPointF& viewportPos, bool clamped = false) const;
    // Pushes the unpatch of the selected entries; nothing when none is selected.
    void unpatchSelection();
    // Runs `patch` (which pushes the patch of `patched` over `replaced`) now
    // when it unpatches no other fixture; otherwise asks first, once the drop
    // or the release that made it has ended, and runs it only on Replace.
    void patchAfterAsking(const PatchRecordContainer& replaced, const PatchRecordContainer& patched,
                          std::function<void()> patch);
    // The application's selection changed (forwarded by the panel).
    void applySelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected);
    // The anchor dropped and Unpatch disabled; the selection itself stays.
    void reset();
    // Why the grid, dimmed under a painter, takes no drop: a universe of a
    // kind the fixtures cannot be patched to, or fewer channels than they
    // need. Empty while the painter's preview fits, and without a painter.
    QString dropRefusal() const;

    const Geometry& grid() const { return m_geometry; }
    const ScrollContext& scrollContext() const { return m_scroll; }
    const Services& services() const { return m_services; }
    QAction* selectAllAction() const { return m_selectAll; }
    QAction* unpatchAction() const { return m_unpatch; }
    SelectionHandler& selectionHandler() const { return *m_selection; }
    NewFixturePainter& newFixturePainter() const { return *m_newPainter; }
    ExistingFixturePainter& existingFixturePainter() const { return *m_existingPainter; }
    PatchRecordDragHandler& dragHandler() const { return *m_dragHandler; }
    AbstractMouseHandler* currentHandler() const { return m_current; }
    Renderer& renderer() const { return *m_renderer; }
    // The context menu while it is open (tests close it).
    QMenu* contextMenu() const { return m_menu; }

    void showContextMenu(const QPoint& globalPos);
    // The selection handler and the drag handler start and end drags.
    void makeCurrent(AbstractMouseHandler* handler);
    // While a drag this view started runs, its drag events come from this
    // view even where the platform cannot name the drag's source.
    void setOwnDragRunning(bool running) { m_ownDrag = running; }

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
    void onPolicyChanged();
    void onPatchChanged();
    void onUniverseChanged();
    void showToolTip(const QHelpEvent& event);
    void clearPreviews();
    void feedAutoScroll(const QPoint& viewportPos);
    void endDragHandling();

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
};
