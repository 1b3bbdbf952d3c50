#pragma once

// Makes a view's header band and keeps it current as the view's size, grid
// and dates change. The builder keeps the last header it made.

#include <QSize>
#include <QSizeF>

#include <memory>

namespace Scheduling {

class DateMapper;
class ViewHeader;

class ViewHeaderBuilder
{
public:
    virtual ~ViewHeaderBuilder() = default;

    // Makes, keeps and fills a new header.
    virtual std::shared_ptr<ViewHeader> createHeader() = 0;
    // A header size the owner chooses; most builders size their own.
    virtual void setHeaderSize(int size) { (void)size; }
    virtual void setVisible(bool visible) = 0;
    // Columns, and cells along a column.
    virtual void setGrid(QSize grid) { (void)grid; }
    // The pixel size of the grid: all columns across, one whole column along.
    virtual void setViewSize(QSizeF size) { (void)size; }
    virtual void setDateMapper(const DateMapper& mapper) { (void)mapper; }
};

// An invisible, empty header.
class NullHeaderBuilder : public ViewHeaderBuilder
{
public:
    explicit NullHeaderBuilder(int orientation) : m_orientation(orientation) {}

    std::shared_ptr<ViewHeader> createHeader() override;
    void setVisible(bool) override {}

private:
    int m_orientation;
};

} // namespace Scheduling
