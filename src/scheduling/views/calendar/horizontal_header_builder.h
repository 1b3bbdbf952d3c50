#pragma once

// The weekday names above a calendar's days: one column per weekday from the
// first date of the grid (or the default locale's first day of the week),
// in one of three lengths, or no header at all.

#include "scheduling/views/view_header_builder.h"

#include <QDate>
#include <QString>

namespace Scheduling::Calendar {

class HorizontalHeaderBuilder : public ViewHeaderBuilder
{
public:
    enum LabelStyle {
        NoLabels = 0, // the header is hidden
        Initial = 1,
        ShortName = 2,
        LongName = 3,
    };

    explicit HorizontalHeaderBuilder(const DateMapper& mapper);

    std::shared_ptr<ViewHeader> createHeader() override;
    void setHeaderSize(int size) override;
    void setVisible(bool visible) override;
    void setGrid(QSize grid) override;
    void setDateMapper(const DateMapper& mapper) override;

    int labelStyle() const { return m_labelStyle; }
    void setLabelStyle(int style);
    const std::shared_ptr<ViewHeader>& header() const { return m_header; }

private:
    QString nameOf(int column) const;
    void fill();
    void relabel();

    std::shared_ptr<ViewHeader> m_header;
    int m_labelCount = 0;
    int m_headerSize = 0;
    QDate m_firstDate;
    int m_labelStyle = ShortName;
};

} // namespace Scheduling::Calendar
