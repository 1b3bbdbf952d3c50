#pragma once

// The widget that shows one calendar page: it hands the page its size, its
// paint events and the pointer, and repaints and resizes itself when the
// page asks. It holds no calendar logic of its own.

#include <QWidget>

namespace Scheduling::Calendar {

class Page;

class PageView : public QWidget
{
    Q_OBJECT

public:
    // The view always shows a page; it does not own it.
    explicit PageView(Page* page, QWidget* parent = nullptr);
    ~PageView() override;

    Page* page() const { return m_page; }
    // The old page stops hovering; the caller sizes the new one.
    void setPage(Page* page);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectPage();

    Page* m_page;
};

} // namespace Scheduling::Calendar
