#pragma once

// The graphics scene of every 2-D plan: a configurable grid and background
// behind the items, image layers (pictures of the site) under the grid,
// selection feedback, and the interaction state through which mouse and key
// input goes to tools (rubber band, lasso, zoom rectangle, move drags,
// duplication, arrow-key nudges, snapping). It holds no plan data: subclasses
// supply the items and the tool behaviour through the virtual operations.
// Items receive no mouse events through the scene; pointer behaviour is built
// from the gestures and the tool hooks.

#include <QBrush>
#include <QCursor>
#include <QGraphicsScene>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>

class ImageLayer;
class LayerCompositor;
class QGraphicsPolygonItem;
class QGraphicsRectItem;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QPainter;

class PlanScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum GridStyle : int { NoGrid = 0, GridLines = 1, GridDots = 2 };

    enum InteractionState : int {
        Idle = 0,
        RubberBandPressed = 1,
        RubberBandDragging = 2,
        LassoPressed = 3,
        LassoDragging = 4,
        ZoomRectPressed = 5,
        ZoomRectDragging = 6,
        Moving = 7,
        Duplicating = 8,
        FirstToolState = 128, // states of subclasses' tools start here
    };

    enum SelectionPhase : int { LiveSelection = 0, FinalSelection = 1, CancelledSelection = 2 };

    // Milliseconds since system start; the click counting reads it.
    using UptimeClock = std::function<std::int64_t()>;
    // Whether an item may be snapped to.
    using ItemFilter = std::function<bool(QGraphicsItem*)>;

    explicit PlanScene(QObject* parent = nullptr);
    ~PlanScene() override;

    // Grid.
    double getGridScale() const { return m_gridScale; }
    int getGridStyle() const { return m_gridStyle; }
    const QPoint& getGridSpacing() const { return m_gridSpacing; }
    const QPoint& getGridSubdivisions() const { return m_gridSubdivisions; }
    bool getClipGridToSceneRect() const { return m_clipGridToSceneRect; }
    const QColor& getGridColour() const { return m_gridColour; }
    bool getSnapToGridSpacing() const { return m_snapToGridSpacing; }
    void setGridScale(double scale);
    void setGridStyle(int style);
    void setGridColour(const QColor& colour);
    void setClipGridToSceneRect(bool clip);
    // Refused for 0 or below, and when equal to the horizontal spacing.
    void setGridSpacing(int spacing);
    void setAsymmetricGridSpacing(const QPoint& spacing);
    // 0 is refused, negative counts give 1.
    void setGridSubdivisions(int subdivisions);
    void setAsymmetricGridSubdivisions(const QPoint& subdivisions);
    void setSnapToGridSpacing(bool snap) { m_snapToGridSpacing = snap; }

    // The grid lines a paint of the exposed rectangle at that zoom draws:
    // major lines first, then minor ones. Empty families are not drawn.
    struct GridLineSet
    {
        QVector<QLineF> major;
        QVector<QLineF> minor;
        bool majorFaded = false; // minor lines hidden, majors in the faded colour
    };
    GridLineSet gridLines(const QRectF& exposed, double zoom) const;
    QVector<QPointF> gridDots(const QRectF& exposed, double zoom) const;

    // Background and feedback.
    void setOutsideBrush(const QBrush& brush);
    const QBrush& getOutsideBrush() const { return m_outsideBrush; }
    void setBackgroundColour(const QColor& colour);
    const QColor& getBackgroundColour() const { return m_backgroundColour; }
    void setSelectionColour(const QColor& colour);
    void setSelectionPenAndBrush(const QPen& pen, const QBrush& brush);

    // Image layers: an attached compositor, or one the scene makes for a
    // background picture of its own; each replaces the other.
    void setLayerCompositor(std::shared_ptr<LayerCompositor> compositor);
    const std::shared_ptr<LayerCompositor>& getLayerCompositor() const { return m_layerCompositor; }
    const std::shared_ptr<ImageLayer>& getSceneImageLayer() const { return m_sceneImageLayer; }
    void setBackgroundImage(const QString& path);
    // (0, 0, width, height) of the loaded picture; width and height -1 when none.
    QRect backgroundImageRect() const;
    void setBackgroundImageMultiply(bool multiply);
    void setBackgroundImageRect(const QRect& rect);
    void setBackgroundImageScaling(int scaling);

    // Cursor and views.
    void setCursor(const QCursor& cursor);
    void unsetCursor();
    void setCursorWidget(QWidget* widget);
    QWidget* getCursorWidget() const;
    bool isMouseInside() const { return m_mouseInside; }
    // The scale of the one view's transform; 1.0 with none or several views.
    double zoomFactor() const;
    bool anyViewVisible() const;

    // Interaction.
    int getInteractionState() const { return m_interactionState; }
    // Refused for internal states and while one runs; tools enter 128 and above.
    void setInteractionState(int state);
    void forceInteractionState(int state);
    void startMoveDrag(QGraphicsSceneMouseEvent* event);
    // Ends a rubber band, lasso or zoom rectangle; false when none runs.
    bool cancelInteraction(bool notify);
    void cancelMove();
    void commitMove(bool final);
    // Limits a tool's preview delta to the move limits; returns the limited
    // total offset of the drag.
    QPointF constrainMoveDelta(QPointF& delta);
    // Limits the offset so that the bounds stay inside the move limits;
    // returns the part removed.
    QPointF constrainOffset(QPointF& offset, const QRectF& bounds);
    bool nudgeByKey(int key, Qt::KeyboardModifiers modifiers);
    bool duplicateSelection(const QPointF& offset, Qt::KeyboardModifiers modifiers);
    // 0, or the octant (1 to 8) of a rubber band drag.
    int rubberBandDirection() const;
    const QRectF& getRubberBandRect() const { return m_rubberBandRect; }
    const QPolygonF& getLassoPolygon() const { return m_lassoPolygon; }
    int getClickCount() const { return m_clickCount; }
    int getMoveSequence() const { return m_moveSequence; }
    bool isMoveActive() const { return m_moveActive; }
    QGraphicsRectItem* getRubberBandItem() const { return m_rubberBandItem; }
    QGraphicsPolygonItem* getLassoItem() const { return m_lassoItem; }
    void setUptimeClock(UptimeClock clock) { m_uptimeClock = std::move(clock); }

    // Snapping.
    void snapToGrid(const QPointF& origin, QPointF& offset, double step = 0) const;
    void snapToItems(const QRectF& movedRect, QPointF& offset, bool& xSnapped, bool& ySnapped,
                     const ItemFilter& filter = {}) const;
    // Edges: 1 top, 2 left, 4 bottom, 8 right.
    static void snapRectToRect(const QRectF& moving, int edges, const QRectF& target, const QPointF& base,
                               QPointF& out, double tolerance, bool& xSnapped, bool& ySnapped);
    void snapRectToRectInScene(const QRectF& moving, int edges, const QRectF& target, QPointF& out,
                               bool& xSnapped, bool& ySnapped) const;

    // Operations of subclasses.
    virtual QRectF zoomToFitRect() const;
    virtual QRectF selectionBoundingRect();
    virtual void selectAll();
    virtual bool acceptsAutoScroll(const QPointF& viewportPos) const;
    virtual void endInteraction();
    virtual const QRectF& dragBounds() const;

signals:
    void gridSpacingChanged(uint spacing);
    void gridSubdivisionsChanged(uint subdivisions);
    void asymmetricGridSpacingChanged(const QPoint& spacing);
    void asymmetricGridSubdivisionsChanged(const QPoint& subdivisions);

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;

    virtual void drawUnderGrid(QPainter* painter, const QRectF& exposed);
    virtual void drawOverGrid(QPainter* painter, const QRectF& exposed);
    virtual void finishInteraction();
    virtual void interactionStateChanged(int oldState, int newState);
    virtual void windowActivated(QEvent* event);
    virtual void mousePressed(QGraphicsSceneMouseEvent* event, int clickCount);
    virtual void mouseMoved(QGraphicsSceneMouseEvent* event);
    virtual void mouseReleased(QGraphicsSceneMouseEvent* event);
    virtual bool contextMenuRequested(QGraphicsSceneContextMenuEvent* event);
    virtual void contextMenuFallback(QGraphicsSceneContextMenuEvent* event);
    virtual void rubberBandSelect(const QPointF& origin, const QPointF& current, Qt::KeyboardModifiers modifiers,
                                  SelectionPhase phase);
    virtual void lassoSelect(const QPolygonF& polygon, Qt::KeyboardModifiers modifiers, SelectionPhase phase);
    virtual void applySelection(const QList<QGraphicsItem*>& items, Qt::KeyboardModifiers modifiers);
    virtual bool nudgeSelection(const QPointF& offset);
    virtual double uniformNudgeStep(Qt::KeyboardModifiers modifiers);
    virtual QPointF nudgeStep(Qt::KeyboardModifiers modifiers);
    virtual void deleteSelection(Qt::KeyboardModifiers modifiers);
    virtual bool canDuplicate(Qt::KeyboardModifiers modifiers);
    virtual QRectF movingItemsBounds();
    virtual bool previewMove(const QPointF& delta, Qt::KeyboardModifiers modifiers);
    virtual QRectF moveLimits();
    virtual bool applyMove(const QPointF& offset, int sequence, bool final);
    virtual void moveFinished();

    // Set by subclasses directly.
    int m_minorGridAlpha = 128;
    unsigned m_minimumGridSpacing = 5; // screen pixels between lines of one family
    bool m_gridStepsWithoutGrid = false;
    bool m_invertStepModifier = false;
    Qt::KeyboardModifiers m_stepModifier = Qt::ShiftModifier;
    Qt::KeyboardModifiers m_axisLockModifier = Qt::AltModifier;
    unsigned m_snapTolerance = 0; // screen pixels; 0 is unlimited
    bool m_rubberBandEnabled = true;
    int m_rubberBandMode = 0; // 0 contained bounding rectangles, else intersected shapes
    bool m_liveSelection = false;
    int m_moveApplyInterval = 250;

private slots:
    void invalidateSelectionRect();

private:
    void invalidateBackground();
    void invalidateBackground(const QRectF& rect);
    void followCompositor();
    void ensureSceneImageLayer();
    void changeState(int state);
    void countClick(QGraphicsSceneMouseEvent* event);
    void handlePress(QGraphicsSceneMouseEvent* event);
    void moveDrag(QGraphicsSceneMouseEvent* event);
    void startFeedback(QGraphicsItem* item);
    void endFeedback(QGraphicsItem* item);
    void resetMoveDrag();
    QPointF limitedOffset(const QPointF& offset, const QRectF& bounds);
    double snapTolerance() const;
    void applyCursor();

    QMetaObject::Connection m_selectionChangedConnection;
    int m_interactionState = Idle;
    QBrush m_outsideBrush;
    QColor m_backgroundColour;
    std::shared_ptr<LayerCompositor> m_layerCompositor;
    std::shared_ptr<ImageLayer> m_sceneImageLayer;
    double m_gridScale = 1.0;
    int m_gridStyle = NoGrid;
    QPoint m_gridSpacing{10, 10};
    QPoint m_gridSubdivisions{1, 1};
    bool m_clipGridToSceneRect = true;
    QColor m_gridColour = Qt::black;
    bool m_snapToGridSpacing = false;
    bool m_selectionBoundsDirty = false;
    QRectF m_selectionBounds;
    QRectF m_rubberBandRect;
    QPointF m_currentDragPos;
    QGraphicsRectItem* m_rubberBandItem;
    Qt::KeyboardModifiers m_pressModifiers;
    QPolygonF m_lassoPolygon;
    QGraphicsPolygonItem* m_lassoItem;
    QPoint m_lastClickScreenPos;
    Qt::MouseButton m_lastClickButton = Qt::NoButton;
    int m_clickCount = 0;
    std::int64_t m_lastClickTime = 0;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    Qt::MouseButton m_moveButton = Qt::NoButton;
    bool m_moveActive = false;
    int m_axisLock = 0;
    QPointF m_pressPos;
    QPointF m_movePos;
    QRectF m_dragBounds;
    int m_moveTimerId = 0;
    int m_moveSequence = 0;
    bool m_mouseInside = false;
    QPointer<QWidget> m_cursorWidget; // cleared when the view goes
    QCursor m_cursor;
    bool m_hasCursor = false;
    UptimeClock m_uptimeClock;
};
