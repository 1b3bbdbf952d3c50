#include "helpers/assign_controller/validate_patch_helper_page.h"

#include "helpers/assign_controller/assign_controller_helper_model.h"
#include "helpers/assign_controller/checkable_universe_model.h"
#include "helpers/assign_controller/validate_patch_universe_item_delegate.h"
#include "models/vesko_universe_sort_filter_model.h"
#include "style/vesko_header_label.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

ValidatePatchHelperPage::ValidatePatchHelperPage(HelperWidget& helper, QAbstractItemModel& universes,
                                                 AssignControllerHelperModel& model)
    : HelperPage(helper),
      m_model(model),
      m_header(new VeskoHeaderLabel(this)),
      m_list(new QListView(this)),
      m_count(new QLabel(this)),
      m_checkable(new CheckableUniverseModel(&universes, model, this)),
      m_sorted(new VeskoUniverseSortFilterModel(this)),
      m_delegate(new ValidatePatchUniverseItemDelegate(this))
{
    setObjectName(QStringLiteral("validatePatchPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_count);
    m_sorted->setSourceModel(m_checkable);
    m_sorted->setDynamicSortFilter(true);
    m_sorted->sort(0, Qt::AscendingOrder);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_sorted);
    m_list->setItemDelegate(m_delegate);
    setFocusProxy(m_list);
    m_count->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_count->setWordWrap(true);
    connect(&m_model, &AssignControllerHelperModel::excessChannelCountChanged, this, [this] {
        updateCount();
        emit validityChanged();
    });
    retranslate();
    updateCount();
}

ValidatePatchHelperPage::~ValidatePatchHelperPage() = default;

QAbstractItemModel* ValidatePatchHelperPage::listModel() const
{
    return m_sorted;
}

void ValidatePatchHelperPage::retranslate()
{
    m_header->setTitle(tr("Unpatch some outputs"));
    m_header->setSubtitle(tr("%1 cannot support the current number of patched channels. Select the universes to "
                             "unpatch.")
                              .arg(m_model.nodeEditor().displayName()));
    updateCount();
}

bool ValidatePatchHelperPage::isComplete() const
{
    return !m_model.hasExcessChannels();
}

void ValidatePatchHelperPage::onActivated()
{
    retranslate();
}

void ValidatePatchHelperPage::updateCount()
{
    m_count->setText(tr("You need to unpatch %n more channel(s)", nullptr, m_model.excessChannelCount()));
    m_count->setVisible(m_model.hasExcessChannels());
}
