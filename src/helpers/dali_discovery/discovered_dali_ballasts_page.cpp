#include "helpers/dali_discovery/discovered_dali_ballasts_page.h"

#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/simulation/dali_ballast_highlighter.h"
#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery/discovered_dali_ballast_delegate.h"
#include "helpers/dali_discovery/discovered_dali_ballast_rows.h"
#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"
#include "style/card_button.h"
#include "style/vesko_header_label.h"
#include "style/wrapping_card_button.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The ballasts' share of the page's width, and the column's beside them.
constexpr int ListStretch = 3;
constexpr int ColumnStretch = 2;

} // namespace

DiscoveredDaliBallastsPage::DiscoveredDaliBallastsPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine)
    : HelperPage(helper)
    , m_engine(engine)
    , m_header(new VeskoHeaderLabel(this))
    , m_resultArea(new QScrollArea(this))
    , m_result(new QLabel(m_resultArea))
    , m_view(new QListView(this))
    , m_rows(new DiscoveredDaliBallastRows(engine, this))
    , m_delegate(
          new DiscoveredDaliBallastDelegate(engine.device().highlightBuffer(), engine.device().highlighter(), this))
{
    setObjectName(QStringLiteral("discoveredDaliBallastsPage"));
    auto* toolBar = new QToolBar(this);
    auto* spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    toolBar->addAction(engine.highlightAllAction());
    m_view->setObjectName(QStringLiteral("discoveredBallastsView"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setItemDelegate(m_delegate);
    m_view->setModel(m_rows);
    m_result->setObjectName(QStringLiteral("daliResultLabel"));
    m_result->setWordWrap(true);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A result naming every ballast of a bus is longer than the page has
    // room for: it scrolls in the room its column leaves.
    m_resultArea->setObjectName(QStringLiteral("daliResultArea"));
    m_resultArea->setFrameShape(QFrame::NoFrame);
    m_resultArea->setWidgetResizable(true);
    m_resultArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_resultArea->setWidget(m_result);
    // Its text's height is no claim on the page: the area takes the room the
    // column leaves and scrolls the rest, so that a long result never makes
    // the page taller than the helper and the page scroll (its title off
    // the top) around an area that scrolls too.
    m_resultArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_resultArea->hide();
    // The ballasts take the page's height; what acts on them stands beside
    // them in a column: Highlight all, the result, the cards. A bus of 64
    // keeps rows to read in the window the program opens with.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("daliActionsColumn"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(toolBar);
    columnLayout->addWidget(m_resultArea, 1);
    columnLayout->addStretch(0);
    const std::array<QAction*, 3> actions{engine.addressAction(), engine.readdressAllAction(), engine.discoverAction()};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        m_buttons[i] = new WrappingCardButton(column);
        m_buttons[i]->setDefaultAction(actions[i]);
        columnLayout->addWidget(m_buttons[i]);
    }
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_view, ListStretch);
    body->addWidget(column, ColumnStretch);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addLayout(body, 1);
    // Tab reads the page as it is laid out: the ballasts, then the column
    // beside them: the tool bar's button, the result (it scrolls from the
    // keyboard too), the cards. The button is a focus stop already (the
    // style makes it one only once polished, and Qt orders no widget that
    // takes no focus).
    QWidget* highlightAll = toolBar->widgetForAction(engine.highlightAllAction());
    highlightAll->setFocusPolicy(Qt::TabFocus);
    setTabOrder(m_view, highlightAll);
    setTabOrder(highlightAll, m_resultArea);
    setTabOrder(m_resultArea, m_buttons[0]);
    setFocusProxy(m_view);
    connect(m_delegate, &DiscoveredDaliBallastDelegate::edited, this,
            [this](const QModelIndex& index) { m_edited = index; });
    connect(m_view, &QListView::clicked, this, &DiscoveredDaliBallastsPage::onClicked);
    followBallastModel();
    connect(&engine, &DaliDiscoveryHelperEngine::busChanged, this, [this] {
        followBallastModel();
        retranslate();
    });
    connect(&engine.device(), &AbstractDaliDiscoveryDeviceInterface::resultChanged, this,
            &DiscoveredDaliBallastsPage::updateResult);
    connect(&engine.nodeWatcher(), &NodeWatcher::nodeChanged, this, &DiscoveredDaliBallastsPage::updateDescriptions);
    connect(&engine.device(), &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this,
            &DiscoveredDaliBallastsPage::updateSubtitle);
    const auto repaint = [this] { m_view->viewport()->update(); };
    ChannelHighlightBuffer& buffer = engine.device().highlightBuffer();
    connect(&buffer, &ChannelHighlightBuffer::bufferChanged, this, repaint);
    connect(&buffer, &ChannelHighlightBuffer::bufferCleared, this, repaint);
    connect(&engine.device().highlighter(), &ChannelHighlighter::activeChanged, this, repaint);
    retranslate();
}

void DiscoveredDaliBallastsPage::followBallastModel()
{
    disconnect(m_resetConnection);
    DaliBallastModel* model = m_engine.ballastModel();
    m_rows->setSourceModel(model);
    if (model)
        m_resetConnection =
            connect(model, &QAbstractItemModel::modelReset, this, &DiscoveredDaliBallastsPage::updateResult);
    updateResult();
}

void DiscoveredDaliBallastsPage::updateResult()
{
    QStringList parts;
    for (const QString& part : {m_engine.device().resultText(), m_engine.movesText(), m_engine.missingText(),
                               m_engine.unaddressedText()})
        if (!part.isEmpty())
            parts << part;
    const QString text = parts.join(QLatin1Char(' '));
    m_result->setText(text);
    // As tall as the text where the column has the room, the rest scrolls.
    m_resultArea->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    m_resultArea->setVisible(!text.isEmpty());
    updateSubtitle();
    updateDescriptions();
}

void DiscoveredDaliBallastsPage::onClicked(const QModelIndex& index)
{
    // A ballast without a short address has nothing to readdress.
    const QVariant address = index.data(DaliBallastModel::ShortAddressRole);
    if (address.isValid() && (!m_edited.isValid() || QModelIndex(m_edited) != index))
        emit ballastActivated(address.toInt());
    m_edited = QPersistentModelIndex();
}

void DiscoveredDaliBallastsPage::updateSubtitle()
{
    const DaliBallastModel* model = m_engine.ballastModel();
    const bool found = model && model->rowCount() > 0;
    // A controller lost in the middle of an operation: what was found stays,
    // and the page says why nothing more can be done with it now.
    if (!m_engine.device().isDeviceReady()) {
        m_header->setSubtitle(found ? tr("%1 cannot be reached. The ballasts found before are shown.")
                                          .arg(m_engine.device().deviceName())
                                    : tr("%1 cannot be reached.").arg(m_engine.device().deviceName()));
        return;
    }
    const QString stale = m_engine.staleText();
    if (!stale.isEmpty()) {
        // The controller is back (the program logged in again by itself),
        // but what is shown is still the run that stopped.
        m_header->setSubtitle(tr("%1 can be reached again. %2").arg(m_engine.device().deviceName(), stale));
        return;
    }
    m_header->setSubtitle(found ? tr("Click a ballast to change its address.") : tr("No ballasts discovered."));
}

void DiscoveredDaliBallastsPage::updateDescriptions()
{
    const NodeWatcher& watcher = m_engine.nodeWatcher();
    const bool direct = watcher.isDirectlyConnected();
    const QString offline = tr("%1 is offline").arg(watcher.nodeKey().getSerialNumber());
    const int gear = m_engine.device().gearCount();
    const bool minimum = m_engine.device().isGearCountAMinimum();
    const QString readdress = gear <= DaliDiscoveryHelperEngine::AddressCount
                                  ? tr("Assign new addresses to all ballasts")
                              : minimum ? tr("Not possible: at least %1 ballasts for %2 short addresses")
                                              .arg(gear)
                                              .arg(DaliDiscoveryHelperEngine::AddressCount)
                                        : tr("Not possible: %1 ballasts for %2 short addresses")
                                              .arg(gear)
                                              .arg(DaliDiscoveryHelperEngine::AddressCount);
    const std::array<QString, 3> texts{
        direct ? tr("Assign addresses to ballasts without one") : offline,
        direct ? readdress : offline,
        direct ? tr("Restart discovery") : offline,
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        CardButton& button = *m_buttons[i];
        button.card.subtitle = texts[i];
        if (texts[i].isEmpty())
            button.card.flags &= ~CardStyle::HasSubtitle;
        else
            button.card.flags |= CardStyle::HasSubtitle;
        button.updateGeometry();
        button.update();
    }
}

void DiscoveredDaliBallastsPage::retranslate()
{
    m_header->setTitle(tr("Ballasts discovered on %1").arg(m_engine.device().deviceName()));
    updateSubtitle();
    updateDescriptions();
}

void DiscoveredDaliBallastsPage::styleChanged()
{
    m_delegate->loadIcons();
    m_view->viewport()->update();
}
