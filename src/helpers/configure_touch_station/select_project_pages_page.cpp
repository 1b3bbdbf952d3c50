/*
 * Lets the user tick which project pages the stations show, and passes each change to the page
 * coordinator. The template model is filled from the coordinator's current pages and names. It
 * then feeds a filter model, which feeds the list, whose cards the delegate draws. Ticks and
 * custom names travel back through the model's signals, so the coordinator is up to date while the
 * page is open. Storing waits until canLeave is called for a step backwards or forwards. Opening
 * page settings and renaming are only requested by signal.
 */
#include "helpers/configure_touch_station/select_project_pages_page.h"

#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/page_type_filter_model.h"
#include "helpers/configure_touch_station/project_page_card_delegate.h"
#include "helpers/configure_touch_station/project_page_templates_model.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"

#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

#include <set>

SelectProjectPagesPage::SelectProjectPagesPage(HelperWidget& helper, PageModelCoordinator& pages)
    : HelperPage(helper)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("selectProjectPagesPage"));
    m_model = new ProjectPageTemplatesModel(this);
    // A set holds each type once, so several current pages of one type still tick a single card.
    std::set<Touch::PageTemplateType> checked;
    for (const PageTemplateEntry& entry : pages.currentPages().projectPages)
        checked.insert(entry.type);
    // Load before connecting dataChanged: anything the model emits while it is being filled must
    // not come back through onItemChanged as a user's change.
    m_model->load(checked, pages.projectPageNames());
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SelectProjectPagesPage::onItemChanged);
    connect(m_model, &ProjectPageTemplatesModel::customNameChanged, this,
            [this](Touch::PageTemplateType type, const QString& name) { m_pages.setProjectPageName(type, name); });

    m_header = new VeskoHeaderLabel(this);
    m_filter = new PageTypeFilterModel({Touch::PageTemplateType::Spaces}, this);
    m_filter->setSourceModel(m_model);
    m_delegate = new ProjectPageCardDelegate(this);
    m_delegate->cardTemplate.flags |= CardStyle::HasSubtitle;
    m_delegate->subtitleRole = ProjectPageTemplatesModel::DescriptionRole;
    connect(m_delegate, &ProjectPageCardDelegate::settingsClicked, this,
            &SelectProjectPagesPage::pageSettingsRequested);

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("projectPageList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setItemDelegate(m_delegate);
    m_list->setModel(m_filter);
    // Focus given to the page lands on the list, the one object whose key presses eventFilter
    // handles.
    setFocusProxy(m_list);
    m_list->installEventFilter(this);

    m_rename = new CardButton(this);
    m_rename->setObjectName(QStringLiteral("renamePagesButton"));
    m_rename->card.flags |= CardStyle::HasDisclosureArrow | CardStyle::HasSubtitle;
    connect(m_rename, &QAbstractButton::clicked, this, &SelectProjectPagesPage::renamePagesRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_rename);
    retranslate();
}

SelectProjectPagesPage::~SelectProjectPagesPage() = default;

bool SelectProjectPagesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return HelperPage::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier)
        return false;
    // The press is consumed only when the current card has settings; otherwise false lets the list
    // handle Return itself.
    const QModelIndex current = m_list->currentIndex();
    if (!ProjectPageCardDelegate::hasSettings(current))
        return false;
    emit pageSettingsRequested(current.data(ProjectPageTemplatesModel::TypeRole).value<Touch::PageTemplateType>());
    return true;
}

void SelectProjectPagesPage::retranslate()
{
    m_header->setTitle(tr("Select which project pages are shown"));
    m_list->setAccessibleName(tr("Project pages"));
    m_header->setSubtitle(tr("Project pages allow wider aspects of the system to be controlled."));
    m_rename->setText(tr("Rename pages"));
    m_rename->card.subtitle = tr("Assign custom names to the project pages");
}

void SelectProjectPagesPage::styleChanged()
{
    m_delegate->reloadIcons();
}

// Connected to the template model, not the filter, so the rows are source rows and must be looked
// up in m_model.
void SelectProjectPagesPage::onItemChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                           const QList<int>& roles)
{
    // An empty role list is Qt's way of saying that anything may have changed, so it counts as a
    // tick change too.
    if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))
        return;
    // The range includes both ends: rows 1 to 3 give three calls to the coordinator.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const auto type = index.data(ProjectPageTemplatesModel::TypeRole).value<Touch::PageTemplateType>();
        m_pages.setProjectPageChecked(type, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    }
}

bool SelectProjectPagesPage::canLeave(HelperLeaveReason reason)
{
    // Leaving is never refused. For other reasons nothing is stored here, and ticks already passed
    // to the coordinator are not taken back.
    if (reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Forward) {
        m_pages.updateProjectPages();
        m_pages.storeCurrentPages();
    }
    return true;
}
