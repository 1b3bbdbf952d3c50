/*
 * Fills a horizontal ViewHeader with one weekday name per grid column and keeps it current. The
 * header is created once on request and shared with the caller; later changes of grid, first date,
 * size or style are applied to that same object. Before it exists, the setters mostly just store
 * their values, which createHeader() then uses.
 */
#include "scheduling/views/calendar/horizontal_header_builder.h"

#include "pellin_core/calendar_names.h"

#include "pellin_core/calendar.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/view_header.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace Scheduling::Calendar {

// Only the date is copied, so the mapper need not outlive this call.
HorizontalHeaderBuilder::HorizontalHeaderBuilder(const DateMapper& mapper) : m_firstDate(mapper.firstDate()) {}

std::shared_ptr<ViewHeader> HorizontalHeaderBuilder::createHeader()
{
    m_header = std::make_shared<ViewHeader>(Qt::Horizontal);
    m_header->setSize(m_headerSize);
    fill();
    return m_header;
}

void HorizontalHeaderBuilder::setHeaderSize(int size)
{
    if (size == m_headerSize)
        return;
    m_headerSize = size;
    if (m_header)
        m_header->setSize(size);
}

void HorizontalHeaderBuilder::setVisible(bool visible)
{
    if (m_header)
        m_header->setVisible(visible);
}

void HorizontalHeaderBuilder::setGrid(QSize grid)
{
    // Only the width matters, since the number of rows does not change the weekday columns.
    if (grid.width() == m_labelCount)
        return;
    m_labelCount = grid.width();
    if (m_header) {
        m_header->clearCells();
        fill();
    }
}

void HorizontalHeaderBuilder::setDateMapper(const DateMapper& mapper)
{
    if (mapper.firstDate() == m_firstDate)
        return;
    m_firstDate = mapper.firstDate();
    relabel();
}

void HorizontalHeaderBuilder::setLabelStyle(int style)
{
    if (style == m_labelStyle)
        return;
    m_labelStyle = style;
    // The names are replaced before the header is shown, so it does not appear with those of the
    // old style. When hiding, the old names simply stay.
    if (style != NoLabels)
        relabel();
    setVisible(style != NoLabels);
}

QString HorizontalHeaderBuilder::nameOf(int column) const
{
    const Pellin::Day first =
        m_firstDate.isValid() ? Pellin::getDay(m_firstDate) : Pellin::getDay(QLocale().firstDayOfWeek());
    // Counts on from the weekday of column 0: if that is a Monday, column 5 gives Saturday. The
    // initial is cut from the long name.
    const int weekday = static_cast<int>(Pellin::getDayOfWeek(Pellin::addDays(first, column)));
    switch (m_labelStyle) {
    case Initial:
        return Pellin::standaloneDayName(weekday, QLocale::LongFormat).left(1);
    case ShortName:
        return Pellin::standaloneDayName(weekday, QLocale::ShortFormat);
    case LongName:
        return Pellin::standaloneDayName(weekday, QLocale::LongFormat);
    default: return QString();
    }
}

void HorizontalHeaderBuilder::fill()
{
    // A header filled before setGrid() still gets one cell. Cells are appended, so an existing
    // header must be cleared first.
    const int count = std::max(m_labelCount, 1);
    for (int i = 0; i < count; ++i) {
        ViewHeader::Cell cell;
        cell.position = i;
        ViewLabel label;
        label.text.setText(nameOf(i));
        label.alignment = Qt::AlignCenter;
        cell.labels.push_back(label);
        m_header->addCell(cell);
    }
}

void HorizontalHeaderBuilder::relabel()
{
    if (!m_header)
        return;
    // One text per existing cell, in column order; the cells themselves stay.
    std::vector<QString> texts;
    for (std::size_t i = 0; i < m_header->cells().size(); ++i)
        texts.push_back(nameOf(static_cast<int>(i)));
    m_header->relabel(texts);
}

} // namespace Scheduling::Calendar
