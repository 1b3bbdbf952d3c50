#pragma once

// An item view of tag sets (top-level rows) and their tags (child rows): each
// tag set a heading, beside or above its tags, and the tags as chips that
// flow left to right and wrap. No selection of its own; a keyboard cursor
// that walks the chips; hover tracked with an `exited` signal to pair with
// `entered`; scroll bars sized to the laid-out content.

#include <QAbstractItemView>
#include <QRectF>

#include <climits>
#include <vector>

class TaggingItemDelegate;

class TagsView : public QAbstractItemView
{
    Q_OBJECT

public:
    enum LayoutMode
    {
        HeadingBeside = 0,
        HeadingAbove = 1
    };

    struct Block
    {
        QRectF headerRect;
        int lineCount = 1;
        std::vector<QRectF> itemRects;
    };

    explicit TagsView(QWidget* parent = nullptr);
    ~TagsView() override;

    int layoutMode() const { return m_layoutMode; }
    void setLayoutMode(int mode);
    // Use this one, not the base class's: the delegate sizes the headings by
    // the layout mode.
    void setItemDelegate(TaggingItemDelegate* delegate);
    void setModel(QAbstractItemModel* model) override;

    void ensureLayout();
    int contentWidth() const { return m_contentWidth; }
    int contentHeight() const { return m_contentHeight; }
    int lineStep() const { return m_lineStep; }
    const std::vector<Block>& blocks() const { return m_blocks; }
    QModelIndex hoveredIndex() const { return m_hoveredIndex; }

    // As narrow as its frame and vertical scroll bar: the chips wrap to the
    // width there is (and scroll), so the view never claims the length of a
    // horizontal scroll bar from the panels beside it.
    QSize minimumSizeHint() const override;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void exited(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

private:
    void layoutBlocks();
    int layoutChips(Block& block, const QModelIndex& parent, const QStyleOptionViewItem& option, double x0, double y0,
                    int available, int& widest);
    void setContentSize(int width, int height);
    void paintIndex(QPainter& painter, const QModelIndex& index);
    QModelIndex tagAt(const QModelIndex& tagSet, const QPointF& point) const;
    QModelIndex lastTagOf(int block) const;
    QModelIndex firstTagOf(int block) const;
    QModelIndex tagSetIndex(int block) const;

    QPersistentModelIndex m_hoveredIndex;
    int m_layoutMode = HeadingBeside;
    bool m_layoutDirty = true;
    bool m_geometryDirty = false;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_lineStep = INT_MAX;
    std::vector<Block> m_blocks;
    TaggingItemDelegate* m_delegate = nullptr;
};
