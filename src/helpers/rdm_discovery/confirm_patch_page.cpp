/*
 * Lists the fixtures about to be patched through two stacked proxies: the filter picks and sorts
 * rows of the device model, and the unique proxy on top of it leaves one row per new address for
 * the view to draw. The page is built before any device is known, so both proxies and the header
 * are brought up to date each time it is activated.
 */
#include "helpers/rdm_discovery/confirm_patch_page.h"

#include "helpers/helper_widget.h"
#include "helpers/rdm_discovery/rdm_discovery_helper_model.h"
#include "helpers/rdm_discovery/rdm_discovery_patch_filter_model.h"
#include "helpers/rdm_discovery/rdm_discovery_patch_item_delegate.h"
#include "pellin_widgets/unique_proxy_model.h"
#include "style/vesko_header_label.h"
#include "text_utils/text_utils.h"

#include <QListView>
#include <QVBoxLayout>

ConfirmPatchPage::ConfirmPatchPage(HelperWidget& helper, RdmDiscoveryHelperModel& model,
                                   const FixtureLibrary& library)
    : HelperPage(helper)
    , m_model(model)
    , m_unique(new UniqueProxyModel(this))
    , m_filter(new RdmDiscoveryPatchFilterModel(model, this))
    , m_header(new VeskoHeaderLabel(this))
    , m_view(new QListView(this))
{
    setObjectName(QStringLiteral("confirmPatchPage"));
    // The commit's own test first, then one card per address: a device the
    // commit skips never hides one it patches.
    m_filter->setSourceModel(model.deviceModel());
    // The planned address is the key: three devices of one type kept together at the same new
    // address show as one card.
    m_unique->setKeyRole(RdmDiscoveryDeviceModel::NewAddressRole);
    m_unique->setSourceModel(m_filter);
    m_view->setObjectName(QStringLiteral("confirmPatchView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_unique);
    m_view->setItemDelegate(new RdmDiscoveryPatchItemDelegate(library, this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
    retranslate();
}

void ConfirmPatchPage::retranslate()
{
    m_header->setTitle(tr("Patch the fixtures"));
    QString subtitle = tr("The following fixtures will be patched on %1.")
                           .arg(TextUtils::outputDescription(m_model.universeAddress(), false));
    // Without failures the subtitle stays one sentence. Otherwise the UIDs of the devices that
    // refused follow on a new line, separated by commas.
    QStringList failed;
    for (const Rdm::DeviceId& id : m_model.failedReaddresses())
        failed << id.toString();
    if (!failed.isEmpty())
        subtitle += QLatin1Char('\n')
                    + tr("These devices did not take their new address and are not patched: %1")
                          .arg(failed.join(QStringLiteral(", ")));
    m_header->setSubtitle(subtitle);
}

void ConfirmPatchPage::onActivated()
{
    // The order matters: the filter chooses its rows again from the present plan, then sorts them,
    // and only then are the unique rows rebuilt from the result.
    m_filter->invalidateRows();
    m_filter->sort(0, Qt::AscendingOrder);
    // Structural changes rebuild the unique rows.
    m_unique->setSourceModel(m_filter);
    retranslate();
}
