#include "helpers/online_fixture_models_page.h"

#include "fixture_library/online_fixture_library_model.h"
#include "helpers/checkable_fixture_model_item_delegate.h"
#include "helpers/helper_widget.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "pellin_widgets/input/search_field.h"
#include "style/vesko_title_label.h"

#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

OnlineFixtureModelsPage::OnlineFixtureModelsPage(HelperWidget& helper, const FixtureModelPageServices& services)
    : HelperPage(helper)
    , m_services(services)
{
    setObjectName(QStringLiteral("onlineFixtureModelsPage"));
    setupUi();
    retranslate();
}

void OnlineFixtureModelsPage::setupUi()
{
    m_proxy = new VeskoFixtureLibraryProxyModel(&m_services.online, m_services.allowedClasses, this);
    m_delegate = new CheckableFixtureModelItemDelegate(this);
    m_title = new VeskoTitleLabel;
    m_search = new SearchField;
    m_search->setObjectName(QStringLiteral("onlineSearchField"));
    connect(m_search, &QLineEdit::textChanged, this, &OnlineFixtureModelsPage::onSearchTextChanged);

    m_tree = new QTreeView;
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setMouseTracking(true);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    // The online model keeps its own check states.
    m_tree->setModel(m_proxy);
    m_tree->setItemDelegate(m_delegate);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnHidden(1, true);
    m_tree->setColumnHidden(2, true);
    const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize);
    m_tree->setIconSize(QSize(side, side));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_search);
    layout->addWidget(m_tree, 1);
    setTabOrder(m_search, m_tree);
    m_search->setResultList(m_tree);
    setFocusProxy(m_search);
}

void OnlineFixtureModelsPage::setSearchText(const QString& text)
{
    m_search->setText(text);
}

void OnlineFixtureModelsPage::onSearchTextChanged(const QString& text)
{
    m_proxy->setFilterFixedString(text);
    if (text.isEmpty())
        m_tree->collapseAll();
    else
        m_tree->expandToDepth(0);
}

void OnlineFixtureModelsPage::onKeysToDownloadChanged()
{
    updateNextText();
    emit validityChanged();
}

void OnlineFixtureModelsPage::updateNextText()
{
    const qsizetype count = m_services.keysToDownload.size();
    setNextButtonText(count == 0 ? tr("Download fixtures") : tr("Download %n fixture(s)", nullptr, int(count)));
}

void OnlineFixtureModelsPage::retranslate()
{
    m_title->setText(tr("Select fixture types to download"));
    updateNextText();
}

bool OnlineFixtureModelsPage::isComplete() const
{
    return !m_services.keysToDownload.isEmpty();
}

void OnlineFixtureModelsPage::styleChanged()
{
    m_delegate->reloadIcons();
}

bool OnlineFixtureModelsPage::canLeave(HelperLeaveReason reason)
{
    m_search->clear();
    m_tree->scrollToTop();
    if (reason == HelperLeaveReason::Cancel)
        m_services.clearKeysToDownload();
    return true;
}
