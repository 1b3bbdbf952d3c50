#include "style/vesko_tab_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/propped_up_tool_bar.h"

#include <QActionEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

VeskoTabWidget::VeskoTabWidget(QWidget* parent)
    : QWidget(parent)
    , m_tabBar(new QTabBar(this))
    , m_toolBar(new ProppedUpToolBar(this))
    , m_stack(new QStackedWidget(this))
{
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    const int margin = static_cast<int>(Pellin::dpiScaled(4));
    m_stack->setContentsMargins(margin, margin + static_cast<int>(Pellin::dpiScaled(2)), margin, margin);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_tabBar, 0);
    top->addWidget(m_toolBar, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_stack, 1);

    connect(m_tabBar, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    connect(m_stack, &QStackedWidget::currentChanged, this, &VeskoTabWidget::currentChanged);
}

int VeskoTabWidget::addTab(QWidget* page, const QString& label)
{
    return insertTab(-1, page, label);
}

int VeskoTabWidget::insertTab(int index, QWidget* page, const QString& label)
{
    // The page first: the first tab makes itself current and switches the stack.
    const int at = index < 0 || index > m_tabBar->count() ? m_tabBar->count() : index;
    m_stack->insertWidget(at, page);
    const int placed = m_tabBar->insertTab(at, label);
    m_stack->setCurrentIndex(m_tabBar->currentIndex());
    return placed;
}

int VeskoTabWidget::indexOf(QWidget* page) const
{
    return m_stack->indexOf(page);
}

QWidget* VeskoTabWidget::widget(int index) const
{
    return m_stack->widget(index);
}

QWidget* VeskoTabWidget::currentWidget() const
{
    return m_stack->currentWidget();
}

void VeskoTabWidget::removeTab(int index)
{
    if (QWidget* page = m_stack->widget(index))
        m_stack->removeWidget(page);
    m_tabBar->removeTab(index);
}

void VeskoTabWidget::setCurrentWidget(QWidget* page)
{
    const int index = m_stack->indexOf(page);
    if (index >= 0)
        m_tabBar->setCurrentIndex(index);
}

void VeskoTabWidget::setTabText(int index, const QString& text)
{
    m_tabBar->setTabText(index, text);
}

void VeskoTabWidget::setTabToolTip(int index, const QString& text)
{
    m_tabBar->setTabToolTip(index, text);
}

QAction* VeskoTabWidget::addToolBarWidget(QWidget* widget)
{
    return m_toolBar->addWidget(widget);
}

QAction* VeskoTabWidget::addToolBarSeparator()
{
    return m_toolBar->addSeparator();
}

void VeskoTabWidget::addToolBarStretch()
{
    auto* stretch = new QWidget(m_toolBar);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(stretch);
}

void VeskoTabWidget::clearToolBar()
{
    m_toolBar->clear();
}

bool VeskoTabWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ActionAdded)
        m_toolBar->addAction(static_cast<QActionEvent*>(event)->action());
    else if (event->type() == QEvent::ActionRemoved)
        m_toolBar->removeAction(static_cast<QActionEvent*>(event)->action());
    return QWidget::event(event);
}

void VeskoTabWidget::paintEvent(QPaintEvent*)
{
    const double w = Pellin::dpiScaled(2);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::AlternateBase), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRect area = m_stack->geometry();
    const double y = area.top() + w / 2;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}
