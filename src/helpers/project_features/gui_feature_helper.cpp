/*
 * Sets up a single-page helper around the features page, with an undo manager of its own that
 * gathers the choices made there into one step.
 */
#include "helpers/project_features/gui_feature_helper.h"

#include "helpers/helper_undo_manager.h"
#include "helpers/project_features/gui_features_helper_page.h"

GuiFeatureHelper::GuiFeatureHelper(GuiFeaturesManager& features, UndoFramework& undo, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(undo), parent)
{
    setObjectName(QStringLiteral("guiFeatureHelper"));
    m_page = new GuiFeaturesHelperPage(*this, features, undo);
    m_page->setButtonMask(HelperNavigation::Finish);
    addPage(0, m_page);
    retranslate();
    goToPage(0);
}

GuiFeatureHelper::~GuiFeatureHelper() = default;

void GuiFeatureHelper::retranslate()
{
    setWindowTitle(tr("Configure Project Features"));
    setTitle(tr("Configure Project Features"));
    // The step's name follows the language like the titles do; it is skipped when there is no undo
    // manager.
    if (undoManager())
        undoManager()->text = tr("Edit Features");
    HelperWidget::retranslate();
}
