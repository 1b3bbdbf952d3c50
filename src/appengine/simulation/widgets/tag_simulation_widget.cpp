/*
 * Builds a frameless tags view over the given model and gives it a delegate that both paints and
 * operates the tags. The widget filters the view's events, so it sees a key press before the view
 * does and can pass Space or Select on the current tag straight to the delegate. Other events
 * continue to the view unless the base class filters them.
 */
#include "appengine/simulation/widgets/tag_simulation_widget.h"

#include "appengine/simulation/widgets/tag_simulation_delegate.h"
#include "models/tag_set_simulation_proxy_model.h"
#include "style/tags_view.h"

#include <QKeyEvent>
#include <QVBoxLayout>

TagSimulationWidget::TagSimulationWidget(TagSetSimulationProxyModel& model, QWidget* parent)
    : QWidget(parent), m_view(new TagsView(this)), m_delegate(new TagSimulationDelegate(m_view))
{
    setObjectName(QStringLiteral("tagSimulationPanel"));
    m_view->setObjectName(QStringLiteral("tagSimulationView"));
    m_view->setAccessibleName(tr("Simulated tags"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setLayoutMode(TagsView::HeadingBeside);
    m_view->setModel(&model);
    // The view does not take ownership of a delegate; this one is freed as the view's child.
    m_view->setItemDelegate(m_delegate);
    m_view->setMouseTracking(true);
    m_view->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
}

bool TagSimulationWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex current = m_view->currentIndex();
        if ((key == Qt::Key_Space || key == Qt::Key_Select) && current.isValid()) {
            QStyleOptionViewItem option;
            option.rect = m_view->visualRect(current);
            // The delegate refuses a heading, so on one the key continues to the view.
            if (m_delegate->editorEvent(event, m_view->model(), option, current))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
