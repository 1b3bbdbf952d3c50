#pragma once

// Follows the import of a paired processor's configuration: a bar with the
// reported count and a subtitle naming the kind of object being imported.
// Starts again from "Starting import..." each time it is shown. Nothing in
// the application shows it yet; it stands ready for a helper that starts an
// import through the pairing model.

#include "helpers/helper_page.h"
#include "partner_integration/korv_import.h"

#include <optional>

class BrisadProcessorIntegrationHelperModel;
class VeskoHeaderLabel;
class VeskoProgressBar;

class BrisadImportConfigurationPage : public HelperPage
{
    Q_OBJECT

public:
    BrisadImportConfigurationPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model);

    void onActivated() override;
    void onImportProgressChanged(const KorvImportProgress& progress);

    VeskoHeaderLabel* header() const { return m_header; }
    VeskoProgressBar* bar() const { return m_bar; }

private:
    // The kind the last report named; none before the first of a run.
    std::optional<Korv::ObjectType> m_objectType;
    VeskoHeaderLabel* m_header = nullptr;
    VeskoProgressBar* m_bar = nullptr;
};
