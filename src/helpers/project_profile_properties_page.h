#pragma once

// "Describe the project": the profile's name, author and notes on one page,
// shared by the project-properties helper and the new-project helper. Return
// and Enter stay on the page, so a finished name never presses the dialog's
// default button.

#include "helpers/helper_page.h"

class ProjectProfilePropertiesWidget;
class ProjectProfilePropertyModel;
class VeskoTitleLabel;

class ProjectProfilePropertiesPage : public HelperPage
{
    Q_OBJECT

public:
    ProjectProfilePropertiesPage(HelperWidget& helper, ProjectProfilePropertyModel& model);

    void retranslate() override;
    ProjectProfilePropertiesWidget* widget() const { return m_widget; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    VeskoTitleLabel* m_title = nullptr;
    ProjectProfilePropertiesWidget* m_widget = nullptr;
};
