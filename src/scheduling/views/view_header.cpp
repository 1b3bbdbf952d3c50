/*
 * Stores a band's cells, size and visibility and signals changes to them. setVisible() and
 * setSize() stay silent when the value is the same, while addCell() emits on each call, so adding
 * 7 cells emits layoutChanged 7 times.
 */
#include "scheduling/views/view_header.h"

namespace Scheduling {

ViewHeader::ViewHeader(int orientation, QObject* parent) : QObject(parent), m_orientation(orientation) {}

ViewHeader::~ViewHeader() = default;

void ViewHeader::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibilityChanged(visible);
}

void ViewHeader::setSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    emit layoutChanged();
}

void ViewHeader::addCell(const Cell& cell)
{
    m_cells.push_back(cell);
    emit layoutChanged();
}

void ViewHeader::clearCells()
{
    m_cells.clear();
    emit layoutChanged();
}

void ViewHeader::relabel(const std::vector<QString>& texts, std::size_t label)
{
    // The shorter list ends the loop: with 7 cells and 5 texts, the last two cells keep theirs.
    for (std::size_t i = 0; i < m_cells.size() && i < texts.size(); ++i) {
        if (label < m_cells[i].labels.size())
            m_cells[i].labels[label].text.setText(texts[i]);
    }
    emit layoutChanged();
}

} // namespace Scheduling
