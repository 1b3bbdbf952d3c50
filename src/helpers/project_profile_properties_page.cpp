/*
 * Puts a title above the profile editors, which work on the model directly, and keeps Return and
 * Enter from reaching the dialog.
 */
#include "helpers/project_profile_properties_page.h"

#include "helpers/helper_widget.h"
#include "helpers/project_profile_properties_widget.h"
#include "property_models/project_profile_property_model.h"
#include "helpers/titled_page_layout.h"
#include "style/vesko_title_label.h"

#include <QKeyEvent>

ProjectProfilePropertiesPage::ProjectProfilePropertiesPage(HelperWidget& helper, ProjectProfilePropertyModel& model)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("projectProfilePage"));
    m_title = new VeskoTitleLabel(this);
    m_widget = new ProjectProfilePropertiesWidget(&model, this);
    TitledPageLayout::apply(*this, m_title, m_widget);
    retranslate();
}

void ProjectProfilePropertiesPage::retranslate()
{
    m_title->setText(tr("Describe the project"));
}

void ProjectProfilePropertiesPage::keyPressEvent(QKeyEvent* event)
{
    // An accepted key event goes no further up the parent chain, so the dialog never sees it.
    // Other keys are ignored explicitly and travel on, so Escape, for example, still reaches the
    // dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
    else
        event->ignore();
}
