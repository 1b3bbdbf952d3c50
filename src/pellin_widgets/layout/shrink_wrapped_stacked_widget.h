#pragma once

// A stack whose size hints follow the current page, except in the directions
// set full size, where they are the whole stack's (its largest page).

#include <QStackedWidget>

class ShrinkWrappedStackedWidget : public QStackedWidget
{
public:
    explicit ShrinkWrappedStackedWidget(QWidget* parent = nullptr);

    Qt::Orientations shrinkWrapped() const { return m_fullSizeDirections; }
    void setShrinkWrapped(Qt::Orientations directions);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    Qt::Orientations m_fullSizeDirections;
};
