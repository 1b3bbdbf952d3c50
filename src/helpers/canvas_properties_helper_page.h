#pragma once

// The first page of the canvas helper: a title above the canvas questions
// (unit, background images, size, grid), which take the remaining height and receive the focus.

#include "helpers/helper_page.h"

class BackgroundElementModel;
class CanvasPropertyModel;
class ConfigureCanvasPropertyWidget;
class QLabel;

class CanvasPropertiesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    CanvasPropertiesHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas, BackgroundElementModel& backgrounds);

    void retranslate() override;
    ConfigureCanvasPropertyWidget* propertyWidget() const { return m_properties; }

private:
    QLabel* m_title = nullptr;
    ConfigureCanvasPropertyWidget* m_properties = nullptr;
};
