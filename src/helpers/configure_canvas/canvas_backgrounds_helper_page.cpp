#include "helpers/configure_canvas/canvas_backgrounds_helper_page.h"

#include "models/background_element_model.h"
#include "property_models/canvas_property_model.h"
#include "style/vesko_header_label.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

CanvasBackgroundsHelperPage::CanvasBackgroundsHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                                                         BackgroundElementModel& backgrounds)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("canvasBackgroundsPage"));
    m_header = new VeskoHeaderLabel(this);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("canvasBackgroundsToolBar"));
    m_toolBar->addAction(backgrounds.sendToBottomAction());
    m_toolBar->addAction(backgrounds.lowerImageAction());
    m_toolBar->addAction(backgrounds.raiseImageAction());
    m_toolBar->addAction(backgrounds.bringToTopAction());
    m_toolBar->addSeparator();
    if (QAction* fit = canvas.action(CanvasPropertyModel::FitToBackgroundAction))
        m_toolBar->addAction(fit);
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(backgrounds.addImageAction());
    m_toolBar->addAction(backgrounds.replaceImageAction());
    m_toolBar->addAction(backgrounds.deleteImageAction());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addStretch(1);
    retranslate();
}

void CanvasBackgroundsHelperPage::retranslate()
{
    m_header->setTitle(tr("Edit the background"));
    m_header->setSubtitle(tr("Drag images to position them on the canvas."));
}
