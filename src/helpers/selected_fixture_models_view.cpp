/*
 * Shows the selection model through a sorting proxy as a list of cards, and a message in its place
 * when there are no rows. Mouse presses reach the delegate through the list and key presses
 * through eventFilter; both end in the delegate's cardActionPressed, which changes the selection
 * model. The proxy's row signals then call updateCurrentWidget, which picks the page to show.
 */
#include "helpers/selected_fixture_models_view.h"

#include "helpers/selected_fixture_model_delegate.h"
#include "helpers/selected_fixture_model_proxy_model.h"
#include "models/fixture_model_helper_model.h"
#include "style/vesko_subtitle_label.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

SelectedFixtureModelsView::SelectedFixtureModelsView(const FixtureModelPageServices& services, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("selectedFixtureModelsView"));
    m_proxy = new SelectedFixtureModelProxyModel(this);
    m_proxy->setSourceModel(&m_services.selection);
    // Dynamic sorting only maintains an order that has been asked for: without this call the proxy
    // would keep the rows in the source's order.
    m_proxy->sort(0, Qt::AscendingOrder);

    m_delegate = new SelectedFixtureModelDelegate(m_services.selection, this);
    m_list = new QListView;
    m_list->setFrameShape(QFrame::NoFrame);
    // Without tracking, the list would get mouse moves only while a button is held down.
    m_list->setMouseTracking(true);
    // Rows cannot be selected, but the list still has a current index, and that is the row
    // eventFilter acts on.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(m_delegate);
    // The bins are drawn on the cards: the keyboard's way to them is the
    // focused row, whose bin Delete, Backspace, Return or Space presses.
    m_list->installEventFilter(this);

    m_empty = new QWidget;
    m_emptyLabel = new VeskoSubtitleLabel(m_empty);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->addWidget(m_emptyLabel);
    emptyLayout->addStretch(1);

    m_stack = new QStackedWidget;
    // The order counts: updateCurrentWidget shows page 0 for the message and page 1 for the list.
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &SelectedFixtureModelsView::updateCurrentWidget);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &SelectedFixtureModelsView::updateCurrentWidget);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &SelectedFixtureModelsView::updateCurrentWidget);
    // The selection may already hold types, and those rows send no signal now, so the first page
    // is chosen by hand.
    updateCurrentWidget();
    retranslate();
}

void SelectedFixtureModelsView::retranslate()
{
    m_emptyLabel->setText(tr("There are no fixture types selected."));
    m_list->setAccessibleName(tr("Selected fixture types"));
}

void SelectedFixtureModelsView::updateCurrentWidget()
{
    m_stack->setCurrentIndex(m_proxy->rowCount() > 0 ? 1 : 0);
}

bool SelectedFixtureModelsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the keypad arrives with KeypadModifier, which is masked out below so that it counts
    // as a plain key; Ctrl+Delete keeps its Ctrl and is left to the list.
    const bool bin = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
                     || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    const QModelIndex current = m_list->currentIndex();
    // A type the project uses has no bin: the key is the list's and the
    // helper's as before.
    if (!bin || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !current.isValid()
        || current.data(FixtureModelHelperModel::UsedInProjectRole).toBool())
        return false;
    // Held, the key empties one row, not the list.
    if (!key->isAutoRepeat())
        m_delegate->cardActionPressed(0, current);
    // A repeat is swallowed as well, so a held key does nothing further in the list.
    return true;
}

bool SelectedFixtureModelsView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->reloadIcons();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}
