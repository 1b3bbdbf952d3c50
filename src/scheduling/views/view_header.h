#pragma once

// One header band of a schedule view: above the content (orientation 1, the
// days of a week) or beside it (orientation 2, the times of a day), with its
// cells and their labels. A header builder fills it and keeps it current; the
// renderer paints it.

#include "scheduling/views/view_background.h"

#include <QObject>

#include <vector>

namespace Scheduling {

class ViewHeader : public QObject
{
    Q_OBJECT

public:
    struct Cell
    {
        int position = 0; // cell units along the band: a column, or a minute of the day
        std::vector<ViewLabel> labels;
        bool minor = false; // the separator before the cell is a minor one
    };

    explicit ViewHeader(int orientation, QObject* parent = nullptr);
    ~ViewHeader() override;

    int orientation() const { return m_orientation; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // Pixels across the band.
    int size() const { return m_size; }
    void setSize(int size);
    const std::vector<Cell>& cells() const { return m_cells; }
    void addCell(const Cell& cell);
    void clearCells();
    // Replaces the texts of the cells' labels at `label` (the first by
    // default), one layout change; cells without that label keep theirs.
    void relabel(const std::vector<QString>& texts, std::size_t label = 0);
    bool isEmpty() const { return m_size == 0 || m_cells.empty(); }

signals:
    void layoutChanged();
    void visibilityChanged(bool isVisible);

private:
    bool m_visible = true;
    int m_size = 0;
    int m_orientation;
    std::vector<Cell> m_cells;
};

} // namespace Scheduling
