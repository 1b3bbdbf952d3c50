/*
 * Shows the caller's walkthrough model through a sorting proxy and turns clicks into requests. A
 * click goes from the view to onClicked, which reads the row's UUID and emits it; starting the
 * walkthrough is left to whoever listens. The reset button goes to confirmReset, which asks first
 * and touches m_settings only on a yes. The settings are kept by reference, so they must outlive
 * the page.
 */
#include "helpers/help_center/walkthroughs_page.h"

#include "appengine/walkthrough/walkthrough_seen.h"
#include "appengine/walkthrough/walkthrough_sort_filter_model.h"
#include "helpers/helper_choice.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/vesko_item_delegate.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QVBoxLayout>

namespace {

constexpr int UuidRole = Qt::UserRole + 1;

} // namespace

WalkthroughsPage::WalkthroughsPage(HelperWidget& helper, QAbstractItemModel& walkthroughs,
                                   VersionedSettings& settings)
    : HelperPage(helper)
    , m_settings(settings)
    , m_header(new VeskoHeaderLabel(this))
    , m_list(new QListView(this))
    , m_reset(new CardButton(this))
    , m_sorted(new WalkthroughSortFilterModel(this))
    , m_delegate(new VeskoItemDelegate(this))
{
    setObjectName(QStringLiteral("walkthroughsPage"));
    m_list->setObjectName(QStringLiteral("walkthroughList"));
    m_reset->setObjectName(QStringLiteral("resetWalkthroughsButton"));
    // The proxy belongs to the page, the source model stays the caller's.
    m_sorted->setSourceModel(&walkthroughs);
    m_list->setFrameShape(QFrame::NoFrame);
    // Cards act like buttons: a click is reported, but no row stays selected.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setModel(m_sorted);
    m_list->setItemDelegate(m_delegate);
    connect(m_list, &QListView::clicked, this, &WalkthroughsPage::onClicked);
    connect(m_reset, &QAbstractButton::clicked, this, &WalkthroughsPage::confirmReset);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_reset, 1);
    setTabOrder(m_list, m_reset);
    setFocusProxy(m_list);
    retranslate();
}

WalkthroughsPage::~WalkthroughsPage() = default;

void WalkthroughsPage::retranslate()
{
    m_header->setTitle(tr("Walkthroughs"));
    m_header->setSubtitle(tr("Step-by-step guided tasks."));
    m_reset->setText(tr("Reset all walkthroughs"));
}

void WalkthroughsPage::onClicked(const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    // The index belongs to the proxy, which is asked for the role like any model. A row without a
    // usable UUID gives a null one and emits nothing.
    const QUuid uuid = index.data(UuidRole).toUuid();
    if (!uuid.isNull())
        emit walkthroughActivated(uuid);
}

void WalkthroughsPage::confirmReset()
{
    const QVariant answer = showMessage(
        tr("Do you want to reset all of the walkthrough triggers?"),
        tr("This will cause all automatically triggered walkthroughs to appear at appropriate times again."),
        {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
         HelperChoice{tr("Reset"), QString(), HelperChoiceKind::Destructive, true}});
    // Reset carries true and Cancel false. An invalid answer counts as Cancel, so the seen flags
    // are cleared only by choosing Reset.
    if (answer.isValid() && answer.toBool())
        resetWalkthroughsSeen(m_settings);
}
