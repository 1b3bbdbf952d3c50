#include "helpers/search_fixture_models_widget.h"

#include "fixture_library/fixture_library_model.h"
#include "helpers/checkable_fixture_model_item_delegate.h"
#include "models/checkable_fixture_model_proxy_model.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "pellin_widgets/input/search_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

SearchFixtureModelsWidget::SearchFixtureModelsWidget(const FixtureModelPageServices& services, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("searchFixtureModelsWidget"));
    m_library = new VeskoFixtureLibraryProxyModel(&m_services.library, m_services.allowedClasses, this);
    m_checkable = new CheckableFixtureModelProxyModel(m_services.selection, this);
    m_checkable->setSourceModel(m_library);
    m_delegate = new CheckableFixtureModelItemDelegate(this);

    m_search = new SearchField;
    m_search->setObjectName(QStringLiteral("fixtureTypeSearchField"));
    m_search->installEventFilter(this);
    m_tree = new QTreeView;
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setMouseTracking(true);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setModel(m_checkable);
    m_tree->setItemDelegate(m_delegate);
    const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize);
    m_tree->setIconSize(QSize(side, side));
    connect(m_search, &QLineEdit::textChanged, this, &SearchFixtureModelsWidget::onTextChanged);
    m_search->setResultList(m_tree);
    m_news = new QLabel;
    m_news->setObjectName(QStringLiteral("fixtureFolderNews"));
    m_news->setWordWrap(true);
    m_news->hide();
    m_newsSerial = m_services.library.userFolderChangesSerial();
    m_noMatch = new QLabel;
    m_noMatch->setObjectName(QStringLiteral("fixtureTypeNoMatch"));
    m_noMatch->setWordWrap(true);
    m_noMatch->setTextFormat(Qt::PlainText);
    m_noMatch->hide();
    // The library read again under a typed text may find it, or no longer.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_library, signal, this, &SearchFixtureModelsWidget::updateNoMatchLine);
    connect(m_library, &QAbstractItemModel::modelReset, this, &SearchFixtureModelsWidget::updateNoMatchLine);
    // Only what is read while the view is open: older news is not its own.
    connect(&m_services.library, &QAbstractItemModel::modelReset, this, &SearchFixtureModelsWidget::showFolderNews);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_news);
    layout->addWidget(m_noMatch);
    layout->addWidget(m_tree, 1);
    retranslate();
}

void SearchFixtureModelsWidget::retranslate()
{
    m_search->setPlaceholderText(tr("Enter manufacturer or type"));
    // Neither has a label of its own: a reader hears what each holds.
    m_search->setAccessibleName(tr("Search fixture types"));
    m_tree->setAccessibleName(tr("Fixture types found"));
    updateNoMatchLine();
}

void SearchFixtureModelsWidget::updateNoMatchLine()
{
    // An empty list alone reads as a library still loading or broken.
    const bool none = hasNoResults();
    m_noMatch->setText(none ? tr("No fixture type matches \"%1\".").arg(m_search->text()) : QString());
    m_noMatch->setVisible(none);
}

QString SearchFixtureModelsWidget::text() const
{
    return m_search->text();
}

bool SearchFixtureModelsWidget::hasNoResults() const
{
    return !m_search->text().isEmpty() && m_library->rowCount() == 0;
}

QString SearchFixtureModelsWidget::folderNewsText(const UserFolderChanges& changes)
{
    if (!changes.any())
        return {};
    const QString comma = QStringLiteral(", ");
    QStringList parts{tr("Your fixture folder changed on disk and was read again.")};
    if (!changes.added.isEmpty())
        parts << tr("Added: %1.").arg(changes.added.join(comma));
    if (!changes.changed.isEmpty())
        parts << tr("Read again: %1.").arg(changes.changed.join(comma));
    if (!changes.removed.isEmpty())
        parts << tr("Removed: %1.").arg(changes.removed.join(comma));
    return parts.join(QLatin1Char(' '));
}

void SearchFixtureModelsWidget::showFolderNews()
{
    // The tree built again stays open while a text is searched for.
    if (!m_search->text().isEmpty())
        openMakers();
    if (m_services.library.userFolderChangesSerial() == m_newsSerial)
        return;
    m_newsSerial = m_services.library.userFolderChangesSerial();
    const QString text = folderNewsText(m_services.library.lastUserFolderChanges());
    m_news->setText(text);
    m_news->setVisible(!text.isEmpty());
}

void SearchFixtureModelsWidget::onTextChanged(const QString& text)
{
    m_library->setFilterFixedString(text);
    if (text.isEmpty())
        m_tree->collapseAll();
    else
        openMakers();
    updateNoMatchLine();
    emit resultsChanged();
}

void SearchFixtureModelsWidget::openMakers()
{
    // Only the makers the text brought back are opened: expandAll would lay
    // the whole tree out again for every key, rows changed or not (the view
    // lays out what the filter changed by itself).
    const QModelIndex root = m_tree->rootIndex();
    const int makers = m_checkable->rowCount(root);
    for (int row = 0; row < makers; ++row) {
        const QModelIndex maker = m_checkable->index(row, 0, root);
        if (!m_tree->isExpanded(maker))
            m_tree->expand(maker);
    }
}

bool SearchFixtureModelsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Kept from the helper's default button.
            event->accept();
            return true;
        }
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void SearchFixtureModelsWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::showEvent(event);
    m_search->setFocus(Qt::OtherFocusReason);
}

void SearchFixtureModelsWidget::hideEvent(QHideEvent* event)
{
    m_search->clear();
    TranslatableWidget<QWidget, Ui::NoForm>::hideEvent(event);
}

bool SearchFixtureModelsWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_delegate->reloadIcons();
        return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}
