#include "widgets/fixture_library/fixture_library_widget.h"

#include "plan/fixture_painter.h"
#include "widgets/fixture_library/fixture_library_delegate.h"
#include "widgets/fixture_library/fixture_library_proxy_model.h"
#include "widgets/fixture_library/fixture_library_view.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

FixtureLibraryWidget::FixtureLibraryWidget(QAbstractItemModel& fixtureModels, FixturePainter& painter,
                                           QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_source(fixtureModels)
{
    setObjectName(QStringLiteral("fixtureLibraryWidget"));
    m_proxy = new FixtureLibraryProxyModel(this);
    m_proxy->setSourceModel(&fixtureModels);
    m_view = new FixtureLibraryView(painter, this);
    m_view->setItemDelegate(new FixtureLibraryDelegate(painter, m_view));
    m_view->setModel(m_proxy);

    m_emptyPage = new QWidget(this);
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    m_emptyLabel = new QLabel(m_emptyPage);
    m_emptyLabel->setObjectName(QStringLiteral("fixtureLibraryEmptyLabel"));
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    // Drawn in the disabled text colour.
    m_emptyLabel->setEnabled(false);
    emptyLayout->addWidget(m_emptyLabel);
    emptyLayout->addStretch(1);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_emptyPage);
    m_stack->addWidget(m_view);
    m_stack->setCurrentIndex(EmptyPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    connect(&fixtureModels, &QAbstractItemModel::rowsInserted, this, &FixtureLibraryWidget::updatePage);
    connect(&fixtureModels, &QAbstractItemModel::rowsRemoved, this, &FixtureLibraryWidget::updatePage);
    connect(&fixtureModels, &QAbstractItemModel::modelReset, this, &FixtureLibraryWidget::updatePage);
    retranslate();
}

FixtureLibraryWidget::~FixtureLibraryWidget() = default;

void FixtureLibraryWidget::retranslate()
{
    m_emptyLabel->setText(tr("The fixture library is empty."));
}

void FixtureLibraryWidget::scrollToTop()
{
    m_view->scrollToTop();
}

int FixtureLibraryWidget::currentPage() const
{
    return m_stack->currentIndex();
}

void FixtureLibraryWidget::updatePage()
{
    m_stack->setCurrentIndex(m_source.rowCount() < 1 ? EmptyPage : ListPage);
}
