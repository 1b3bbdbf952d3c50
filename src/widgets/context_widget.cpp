/*
 * Shows one of four stacked pages according to the state machine's modes: followModes() ties state
 * entries and exits to showPage(), which has a lazy page build its view before raising it. A page
 * change and a layout request both end in leastSizeChanged, so the window hears of either.
 */
#include "widgets/context_widget.h"

#include "widgets/lazy_properties_page.h"

#include <QAbstractState>
#include <QEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

ContextWidget::ContextWidget(QWidget* selectionPage, QWidget* fixtureOrderPage, QWidget* sceneEditorPage,
                             QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("contextWidget"));
    m_stack->setObjectName(QStringLiteral("contextStack"));
    auto* blank = new QWidget(m_stack);
    blank->setObjectName(QStringLiteral("contextBlankPage"));
    m_stack->addWidget(blank);
    // The order must match the Page enum, whose values are used as stack indexes: blank is 0, then
    // 1, 2 and 3. A null page still gets a widget, or the later ones would move down.
    for (QWidget* page : {selectionPage, fixtureOrderPage, sceneEditorPage})
        m_stack->addWidget(page ? page : new QWidget(m_stack));
    m_stack->setCurrentIndex(BlankPage);
    // Connected after the first page is set, so construction emits nothing from here.
    connect(m_stack, &QStackedWidget::currentChanged, this, &ContextWidget::leastSizeChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_stack);
}

ContextWidget::~ContextWidget() = default;

bool ContextWidget::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        emit leastSizeChanged();
    return handled;
}

int ContextWidget::currentPage() const
{
    return m_stack->currentIndex();
}

QWidget* ContextWidget::page(Page page) const
{
    return m_stack->widget(page);
}

void ContextWidget::followModes(const ModeStates& states)
{
    showOn(states.select, true, SelectionPage);
    showOn(states.fixtureArrayPainter, true, BlankPage);
    // A state machine exits states before it enters the next ones, so a mode entered by the same
    // transition can still replace this page.
    showOn(states.fixtureArrayPainter, false, SelectionPage);
    showOn(states.spaceFixtureSampler, true, BlankPage);
    showOn(states.fixtureOrder, true, FixtureOrderPage);
    showOn(states.editScene, true, SceneEditorPage);
}

void ContextWidget::projectActivated()
{
    showPage(SelectionPage);
}

void ContextWidget::showPage(Page page)
{
    if (auto* lazy = qobject_cast<LazyPropertiesPage*>(m_stack->widget(page)))
        lazy->view();
    m_stack->setCurrentIndex(page);
}

void ContextWidget::showOn(QAbstractState* state, bool onEntry, Page page)
{
    if (!state)
        return;
    const auto show = [this, page] { showPage(page); };
    if (onEntry)
        connect(state, &QAbstractState::entered, this, show);
    else
        connect(state, &QAbstractState::exited, this, show);
}
