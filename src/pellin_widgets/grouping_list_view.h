#pragma once

// A vertical list that lays the top-level rows out in titled groups:
// consecutive rows with equal values of the group role form one group; with
// two groups or more each gets a one-line title (the value as text) and a gap
// separates them. Every row has the delegate's one height, so layout, hit
// tests and scroll ranges are walks over the groups, never over the rows.
// The groups are kept until the model, the font or the group role changes.
// By keyboard the arrows, Home, End, the page keys and typed text move only
// the focus mark, over the enabled rows (a held arrow stays on the last one);
// Space or Return chooses the focused row as a click does. Return on the row
// already chosen goes on to the window, as an item view's Return does.

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QSize>

#include <optional>
#include <vector>

class GroupingListView : public QAbstractItemView
{
    Q_OBJECT

public:
    struct Group
    {
        QPersistentModelIndex first;
        int count = 0;
    };

    explicit GroupingListView(QWidget* parent = nullptr);
    ~GroupingListView() override;

    int groupRole() const { return m_groupRole; }
    void setGroupRole(int role);
    int titleHeight() const { return m_titleHeight; }
    // Computes the groups when they are not known.
    const std::vector<Group>& groups() const;
    QSize contentSize() const;
    QModelIndex hoveredIndex() const { return m_hoveredIndex; }

    void setModel(QAbstractItemModel* model) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

    void keyboardSearch(const QString& search) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    // The first enabled row from row on in the direction step (+1 or -1), or -1.
    int enabledRow(int row, int step) const;
    // The row a page key lands on from row, or -1 for none.
    int pageRow(int row, int step) const;
    void computeGroups() const;
    void invalidateGroups();
    void afterRemoval();
    QSize itemSize() const;
    bool titlesShown() const;
    int titleHeightInUse() const;
    int groupGap() const;
    void setHovered(const QModelIndex& index);
    void updateHoverFromCursor();

    int m_titleHeight = 0;
    int m_groupRole = Qt::UserRole;
    mutable std::optional<std::vector<Group>> m_groups;
    mutable QSize m_contentSize{-1, -1};
    QPersistentModelIndex m_hoveredIndex;
    QMetaObject::Connection m_removedConnection;
    // Set while typed text moves the focus: it chooses nothing.
    bool m_searching = false;
};
