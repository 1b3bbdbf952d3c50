/*
 * Puts a title above the widget that edits the canvas and gives that widget the focus.
 */
#include "helpers/canvas_properties_helper_page.h"

#include "helpers/configure_canvas_property_widget.h"
#include "helpers/helper_widget.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

CanvasPropertiesHelperPage::CanvasPropertiesHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                                                       BackgroundElementModel& backgrounds)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("canvasPropertiesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new VeskoTitleLabel(this);
    // Both models are just handed through; the page itself keeps no reference to them.
    m_properties = new ConfigureCanvasPropertyWidget(canvas, backgrounds, this);
    layout->addWidget(m_title);
    layout->addWidget(m_properties, 1);
    setFocusProxy(m_properties);
    // Needs m_title, so it runs after the widgets are created.
    retranslate();
}

void CanvasPropertiesHelperPage::retranslate()
{
    m_title->setText(tr("Configure the canvas"));
}
