/*
 * Turns import progress reports into a bar and a header text. The bar follows each report, while
 * the texts change only when the kind of object does; activation clears both for a new run.
 */
#include "helpers/brisad_import_configuration_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_progress_bar.h"

#include <QVBoxLayout>

BrisadImportConfigurationPage::BrisadImportConfigurationPage(HelperWidget& helper,
                                                             BrisadProcessorIntegrationHelperModel& model)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("brisadImportConfigurationPage"));
    m_header = new VeskoHeaderLabel(this);
    m_bar = new VeskoProgressBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_bar);
    layout->addStretch(1);
    connect(&model, &BrisadProcessorIntegrationHelperModel::importProgressChanged, this,
            &BrisadImportConfigurationPage::onImportProgressChanged);
}

void BrisadImportConfigurationPage::onActivated()
{
    m_objectType.reset();
    m_bar->reset();
    m_header->setTitle(tr("Starting import..."));
    m_header->setSubtitle(tr("Waiting for controller to be ready"));
}

void BrisadImportConfigurationPage::onImportProgressChanged(const KorvImportProgress& progress)
{
    m_bar->setMaximum(progress.total);
    m_bar->setValue(progress.value);
    // Two empty values are equal, so reports without a kind leave "Starting import..." in place
    // until the first kind arrives.
    if (progress.type == m_objectType)
        return;
    const bool hadKind = m_objectType.has_value();
    m_objectType = progress.type;
    if (!hadKind)
        m_header->setTitle(tr("Processing contents from active project"));
    // A report that drops the kind clears the stored one but leaves the last subtitle standing.
    if (!progress.type)
        return;
    QString name;
    switch (static_cast<int>(*progress.type)) {
    case 1: name = tr("areas"); break;
    case 3: name = tr("zones"); break;
    case 5: name = tr("control stations"); break;
    case 9: name = tr("devices"); break;
    case 11: name = tr("buttons"); break;
    case 13: name = tr("button groups"); break;
    case 17: name = tr("area scenes"); break;
    // A kind not listed keeps the previous subtitle: after 3, which gives "Importing project
    // zones", a 4 moves the bar but still shows zones.
    default: return;
    }
    m_header->setSubtitle(tr("Importing project %1").arg(name));
}
