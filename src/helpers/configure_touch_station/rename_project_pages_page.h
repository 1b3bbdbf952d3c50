#pragma once

// The "Rename project pages" step of the touch-station helper: custom titles
// for the Spaces, Tags and Schedule pages. The fields show the stored names
// each time the step is shown; only Finish ("Commit") writes them, an empty
// field dropping the custom name so that the page takes its default title
// again. Cancel keeps the names as they were.

#include "helpers/helper_page.h"
#include "model/stations/touch_enumerations.h"

#include <map>
#include <utility>

class ProjectPageTemplatesModel;
class QLabel;
class QLineEdit;
class VeskoHeaderLabel;

class RenameProjectPagesPage : public HelperPage
{
    Q_OBJECT

public:
    RenameProjectPagesPage(HelperWidget& helper, ProjectPageTemplatesModel& model);
    ~RenameProjectPagesPage() override;

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    QLineEdit* field(Touch::PageTemplateType type) const;

private:
    VeskoHeaderLabel* m_header = nullptr;
    ProjectPageTemplatesModel& m_model;
    std::map<Touch::PageTemplateType, std::pair<QLabel*, QLineEdit*>> m_rows;
};
