#pragma once

// The header column of the timeline editor: one card per row, level with the
// rows of the element area, naming the space or space group the row acts on
// and showing where it sits in the space tree by indentation and colour bars.
// All rows are painted once into a pixmap at the screen's pixel ratio, and
// each repaint only blits the visible part at the vertical scroll offset; the
// pixmap is made again after a model reset, a style or theme change, a width
// change or a change of pixel ratio.

#include <QPixmap>
#include <QWidget>

#include <cstdint>

class QPainter;
class SpaceGroupCache;
class SpaceMetaData;
class TimelineRowModel;

class TimelineRowsWidget : public QWidget
{
public:
    // None is owned; all outlive the widget.
    TimelineRowsWidget(TimelineRowModel& rows, const SpaceMetaData& spaces, const SpaceGroupCache& groups,
                       double rowHeight, QWidget* parent = nullptr);
    ~TimelineRowsWidget() override;

    void setVerticalOffset(int offset);
    int verticalOffset() const { return m_offset; }
    // Null until the first paint after a change.
    const QPixmap& cache() const { return m_cache; }

    // Every row at the pixel ratio, the widget's width wide; null without rows.
    QPixmap renderRows(double ratio) const;
    // How far the card and text of a group or space row move right.
    int indentOf(std::uint64_t key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void dropCache();
    void paintRow(QPainter& painter, int index, std::uint64_t key, double ratio) const;
    void paintColourBars(QPainter& painter, bool group, std::int32_t space, const QRect& row) const;

    TimelineRowModel& m_rows;
    const SpaceMetaData& m_spaces;
    const SpaceGroupCache& m_groups;
    double m_rowHeight;
    int m_offset = 0;
    QPixmap m_cache;
};
