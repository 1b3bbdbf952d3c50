#pragma once

// One page of the widget gallery: a title, the page's demonstration widgets
// in a vertically scrolling area, a read-out of the size of the widget under
// the pointer, and a switch that paints every demonstrated widget's
// background red, so that what each one fills can be seen.

#include "helpers/helper_page.h"

#include <QList>
#include <QPointer>

class QCheckBox;
class QLabel;
class SemiScrollArea;
class VeskoTitleLabel;

class StyleHelperPage : public HelperPage
{
    Q_OBJECT

public:
    StyleHelperPage(HelperWidget& helper, const QString& title);

    // The widget the page's own layout goes into.
    QWidget* content() const { return m_content; }
    QLabel* sizeReadout() const { return m_size; }
    QCheckBox* autoFillBox() const { return m_autoFill; }
    const QList<QPointer<QWidget>>& registeredWidgets() const { return m_widgets; }

    // Makes a demonstrated widget, without a parent: the page watches it and
    // lists it.
    template <typename Widget, typename... Args>
    Widget* registerWidget(Args&&... args)
    {
        auto* widget = new Widget(std::forward<Args>(args)...);
        watch(widget);
        return widget;
    }

    void setAutoFillBackgrounds(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    VeskoTitleLabel* m_title;
    SemiScrollArea* m_scroll;
    QWidget* m_content;
    QLabel* m_size;
    QCheckBox* m_autoFill;
    QList<QPointer<QWidget>> m_widgets;
};
