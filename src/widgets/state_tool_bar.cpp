#include "widgets/state_tool_bar.h"

#include "appengine/services/vesko_state.h"
#include "appengine/services/vesko_state_stack.h"
#include "appengine/services/vesko_state_text.h"

#include <QLabel>

StateToolBar::StateToolBar(VeskoStateStack& stack, QWidget* parent)
    : QToolBar(parent)
    , m_stack(stack)
    , m_title(new QLabel(this))
    , m_tip(new QLabel(this))
    , m_titleAction(addWidget(m_title))
    , m_tipAction(addWidget(m_tip))
{
    setObjectName(QStringLiteral("stateToolBar"));
    m_title->setObjectName(QStringLiteral("stateTitleLabel"));
    m_tip->setObjectName(QStringLiteral("stateTipLabel"));
    connect(&m_stack, &VeskoStateStack::stateChanged, this, &StateToolBar::refresh);
    refresh();
}

StateToolBar::~StateToolBar()
{
    disconnect(m_titleConnection);
    disconnect(m_tipConnection);
}

void StateToolBar::refresh()
{
    disconnect(m_titleConnection);
    disconnect(m_tipConnection);
    for (QAction* action : std::as_const(m_modeActions))
        removeAction(action);
    m_modeActions.clear();
    VeskoState* top = m_stack.top();
    if (!top) {
        m_title->clear();
        m_tip->clear();
        setLabelsVisible(false);
        return;
    }
    VeskoStateText& text = top->stateText();
    m_title->setText(text.titleText());
    m_tip->setText(text.tipText());
    m_titleConnection = connect(&text, &VeskoStateText::titleTextChanged, m_title, &QLabel::setText);
    m_tipConnection = connect(&text, &VeskoStateText::tipTextChanged, m_tip, &QLabel::setText);
    setLabelsVisible(true);
    top->addActionsTo(this);
    m_modeActions = top->actions();
}

void StateToolBar::setLabelsVisible(bool visible)
{
    // The bar's layout would follow the actions on its next pass; the labels
    // follow now, so that the bar is right as soon as the mode changed.
    m_titleAction->setVisible(visible);
    m_tipAction->setVisible(visible);
    m_title->setVisible(visible);
    m_tip->setVisible(visible);
}
