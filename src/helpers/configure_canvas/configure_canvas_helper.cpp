#include "helpers/configure_canvas/configure_canvas_helper.h"

#include "helpers/configure_canvas/canvas_properties_helper_page.h"
#include "helpers/helper_undo_manager.h"

#include <memory>

ConfigureCanvasHelper::ConfigureCanvasHelper(UndoFramework& undo, CanvasPropertyModel& canvas, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(undo), parent), m_canvas(canvas)
{
    setObjectName(QStringLiteral("configureCanvasHelper"));
    m_propertiesPage = new CanvasPropertiesHelperPage(*this, m_canvas);
    m_propertiesPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(PropertiesPage, m_propertiesPage);
    retranslate();
    goToPage(PropertiesPage);
}

ConfigureCanvasHelper::~ConfigureCanvasHelper() = default;

void ConfigureCanvasHelper::retranslate()
{
    setWindowTitle(tr("Configure Canvas"));
    setTitle(tr("Configure Canvas"));
    undoManager()->text = tr("Configure Canvas");
    HelperWidget::retranslate();
}
