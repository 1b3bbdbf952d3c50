#pragma once

// A scrollable list of widgets, one under the other (or side by side), whose
// order the user changes by dragging a ReorderableWidget with the left mouse
// button: the widget follows the pointer inside the list while a gap opens
// where it will land, and the container reports the move on release. A
// subclass may also accept drags of MIME data from elsewhere and turn them into
// new widgets; a payload that is empty or larger than the drop limit is refused
// before the subclass sees it.
//
// The list's layout holds the widgets, then an end spacer (the drop gap for
// drags from outside), then a stretch.

#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>

class QBoxLayout;
class QMimeData;
class QMouseEvent;
class QSpacerItem;
class ReorderableWidget;

class ReorderableWidgetContainer : public QScrollArea
{
    Q_OBJECT

public:
    explicit ReorderableWidgetContainer(QWidget* parent = nullptr);
    ~ReorderableWidgetContainer() override;

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    // Appends; only ReorderableWidgets can be dragged.
    void addWidget(QWidget* widget);
    // At min(index, count()); a negative index appends.
    void insertWidget(QWidget* widget, int index);
    // The layout position, or -1.
    int indexOf(const QWidget* widget) const;
    QWidget* widgetAt(int index) const;
    // The number of widgets while no drag is in progress.
    int count() const;
    // Every widget leaves the list and is deleted later.
    void clear();

    bool isDragging() const { return m_dragging; }
    bool isDestroying() const { return m_destroying; }
    QWidget* listWidget() const { return m_listWidget; }

    // The largest payload a drop may carry; 1 MiB by default.
    qsizetype maximumDropSize() const { return m_maximumDropSize; }
    void setMaximumDropSize(qsizetype bytes) { m_maximumDropSize = bytes; }

    virtual bool acceptsMimeFormat(const QString& format) const;
    // Drops are enabled and one of the formats is wanted.
    virtual bool canDropMimeData(const QMimeData* data) const;
    bool canDropMimeData(const QStringList& formats) const;
    // The widget a drop inserts; null (nothing) by default.
    virtual QWidget* createWidgetFromMimeData(const QMimeData* data);

signals:
    void widgetReordered(int oldIndex, int newIndex);
    void widgetDropped(int index);
    void widgetRemoved(int index, const ReorderableWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class ReorderableWidget;

    bool isVertical() const { return m_orientation == Qt::Vertical; }
    void rebuildEndSpacer();
    void restoreEndSpacer();
    int indexAt(const QPoint& point) const;
    // Where widgets are inserted: before the end spacer and the stretch.
    int insertPosition() const;
    bool hasUsablePayload(const QMimeData* data) const;
    bool pressWidget(QWidget* widget, const QMouseEvent* event);
    bool moveWidget(QWidget* widget, const QMouseEvent* event);
    bool releaseWidget(QWidget* widget, const QMouseEvent* event);
    // The dragged widget is being destroyed: the gap closes and the drag ends.
    void forgetDraggedWidget(const ReorderableWidget* widget);

    QWidget* m_listWidget;
    QBoxLayout* m_layout;
    QPoint m_pressPosition;
    bool m_dragging = false;
    int m_pressedIndex = -1;
    int m_targetIndex = -1;
    QSpacerItem* m_placeholder = nullptr;
    QSpacerItem* m_endSpacer = nullptr;
    Qt::Orientation m_orientation = Qt::Vertical;
    bool m_destroying = false;
    QPointer<QWidget> m_draggedWidget;
    qsizetype m_maximumDropSize = 1024 * 1024;
};
