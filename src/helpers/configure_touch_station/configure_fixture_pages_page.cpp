/*
 * Runs one editing session on the station's fixture pages: the constructor copies the current
 * pages from the coordinator into m_templates, the tree and the property panel work on that copy,
 * and canLeave() hands it back. The tree's selection reaches the property model through
 * onSelectionChanged(). m_stack, which the property model is given for its undo steps, belongs to
 * this page; the undo framework gets it in onActivated() and loses it on leaving or destruction.
 */
#include "helpers/configure_touch_station/configure_fixture_pages_page.h"

#include "appengine/services/undo_framework.h"
#include "helpers/configure_touch_station/active_fixture_page_templates.h"
#include "helpers/configure_touch_station/fixture_page_model.h"
#include "helpers/configure_touch_station/fixture_page_property_model.h"
#include "helpers/configure_touch_station/fixture_page_property_widget.h"
#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/space_item_delegate.h"
#include "helpers/helper_widget.h"
#include "model/core/space.h"
#include "style/vesko_header_label.h"
#include "text_utils/text_utils.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

#include <map>

ConfigureFixturePagesPage::ConfigureFixturePagesPage(HelperWidget& helper, PageModelCoordinator& pages,
                                                     UndoFramework& undo, const SpaceMetaData* spaces,
                                                     const SpaceGroupCache* groups)
    : HelperPage(helper)
    , m_pages(pages)
    , m_undo(undo)
{
    setObjectName(QStringLiteral("configureFixturePagesPage"));
    m_templates = new ActiveFixturePageTemplates(this);
    // Filled before the two models are made, so that they start from the current pages and the
    // signal sent here has no listener yet.
    m_templates->setPageTemplates(pages.currentPages().fixturePages);
    m_model = new FixturePageModel(*m_templates, this);
    m_model->build(pages.commonSpace());
    m_propertyModel = new FixturePagePropertyModel(*m_templates, m_stack, this);
    m_header = new VeskoHeaderLabel(this);
    m_spaceLimit = new QLabel(this);
    m_spaceLimit->setObjectName(QStringLiteral("spaceLimitNote"));
    m_spaceLimit->setWordWrap(true);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("fixturePageTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* delegate = new SpaceItemDelegate(spaces, groups, m_tree);
    delegate->subtitleRole = FixturePageModel::NamesRole;
    m_tree->setItemDelegate(delegate);
    m_tree->setModel(m_model);
    m_tree->expandAll();
    // setModel() gives the view a new selection model, so this connection has to come after it;
    // one made earlier would listen to the wrong object.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ConfigureFixturePagesPage::onSelectionChanged);

    m_properties = new FixturePagePropertyWidget(*m_propertyModel, this);
    QSizePolicy keep = m_properties->sizePolicy();
    // The panel comes and goes with the selection. Keeping its space while it is hidden stops the
    // tree from changing width each time.
    keep.setRetainSizeWhenHidden(true);
    m_properties->setSizePolicy(keep);
    m_properties->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_spaceLimit);
    auto* row = new QHBoxLayout;
    row->addWidget(m_tree, 1);
    row->addWidget(m_properties);
    layout->addLayout(row, 1);
    // Comes last because it writes to the header, the tree, the note and the property panel, which
    // must all exist by then.
    retranslate();
}

ConfigureFixturePagesPage::~ConfigureFixturePagesPage()
{
    // The framework must never keep a stack that is gone.
    m_undo.popStack(&m_stack);
}

void ConfigureFixturePagesPage::retranslate()
{
    m_header->setTitle(tr("Configure pages"));
    m_tree->setAccessibleName(tr("Fixture pages"));
    m_header->setSubtitle(tr("The enabled pages will be displayed on this device."));
    setFinishButtonText(tr("Commit"));
    // A station offers the pages of its own space and the spaces inside it
    // only; the user is told so, and how to offer others.
    const std::uint32_t space = m_pages.commonSpace();
    // Both 0xFFFFFFFF and the top-level space count as no limit; the note is then hidden and its
    // text emptied.
    const bool limited = space != 0xFFFFFFFFu && space != std::uint32_t(Space::TopLevelSpaceId);
    m_spaceLimit->setVisible(limited);
    m_spaceLimit->setText(limited ? tr("Only \"%1\" and the spaces inside it are offered: the device is placed there. "
                                       "To offer other spaces, change the device's Space property.")
                                        .arg(TextUtils::spaceName(space))
                                  : QString());
    m_properties->retranslate();
}

void ConfigureFixturePagesPage::onActivated()
{
    // canLeave() takes the stack off again, so it has to be pushed at each activation and not once
    // in the constructor.
    m_undo.pushStack(&m_stack);
}

bool ConfigureFixturePagesPage::canLeave(HelperLeaveReason reason)
{
    // Done for every reason to leave: the steps act on this page's copy, so they must not be
    // offered for undo once the page is left. Clearing the stack also means that coming back
    // starts with no steps.
    m_undo.popStack(&m_stack);
    m_stack.clear();
    // Only Back and Forward hand the edited pages over. With any other reason the coordinator
    // keeps the pages it had.
    if (reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Forward) {
        // Keys whose pages were all switched off are no pages of the station.
        PageSet::FixturePages pages = m_templates->allPageTemplates();
        // Removes them from the local copy only; m_templates keeps its empty lists. If one key has
        // two templates and another has none, the coordinator receives just the first key.
        std::erase_if(pages, [](const auto& entry) { return entry.second.empty(); });
        m_pages.setFixturePages(pages);
        m_pages.storeCurrentPages();
    }
    return true;
}

void ConfigureFixturePagesPage::onSelectionChanged()
{
    ActiveFixturePageTemplates::Keys keys;
    for (const QModelIndex& index : m_tree->selectionModel()->selectedIndexes()) {
        const QVariant key = index.data(FixturePageModel::KeyRole);
        // A row that carries no page key adds nothing, so selecting only such rows counts as an
        // empty selection and hides the panel.
        if (key.canConvert<Touch::FixturePageKey>())
            keys.append(key.value<Touch::FixturePageKey>());
    }
    // The model gets the keys before the panel is shown, so the panel does not appear with the
    // previous selection. An empty list is passed on too, which clears the old one.
    m_propertyModel->setSelection(keys);
    m_properties->setVisible(!keys.isEmpty());
}
