#include "widgets/state_tool_bar.h"

#include "appengine/services/vesko_state.h"
#include "appengine/services/vesko_state_stack.h"
#include "appengine/services/vesko_state_text.h"
#include "pellin_widgets/elided_label.h"
#include "style/propped_up_tool_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

StateToolBar::StateToolBar(VeskoStateStack& stack, QWidget* parent)
    : TopLevelTileWidget(parent)
    , m_stack(stack)
    , m_toolBar(new ProppedUpToolBar(this))
    , m_title(new QLabel(this))
    , m_tip(new ElidedLabel(this))
{
    setObjectName(QStringLiteral("stateToolBar"));
    m_toolBar->setObjectName(QStringLiteral("stateActions"));
    m_title->setObjectName(QStringLiteral("stateTitleLabel"));
    m_tip->setObjectName(QStringLiteral("stateTipLabel"));
    nameForReader();
    // A reader of the screen is told each step the tip says as it changes.
    m_tip->setAnnounces(true);
    m_title->hide();
    m_tip->hide();
    // The tip gives way to the window's width rather than widening it: it
    // wraps onto further lines, which the strip's height holds (three: the
    // longest tips are whole beside the browser at 1024 x 768), and only
    // then ends at a whole sentence or word (a cut in the middle left
    // neither half readable). The whole tip is the label's tool tip then.
    // Its room is kept while no mode runs, so that the plan never moves
    // when a mode starts or its tip grows.
    QSizePolicy tipPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tipPolicy.setRetainSizeWhenHidden(true);
    m_tip->setSizePolicy(tipPolicy);
    m_tip->setElidesAtWords(true);
    m_tip->setMaximumLines(TipLines);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_title);
    layout->addWidget(m_tip, 1);
    // Keeps the items at the left while the tip is hidden; with stretch 0 it
    // takes nothing from a shown tip (a stretch of 1 took half of the strip
    // and cut tips that had room).
    layout->addStretch(0);

    connect(&m_stack, &VeskoStateStack::stateChanged, this, &StateToolBar::rebuild);
    connect(&m_stack, &VeskoStateStack::workingByKeysChanged, this, &StateToolBar::showTip);
    setFocusPolicy(Qt::ClickFocus);
    applyTitleColours();
    rebuild();
}

StateToolBar::~StateToolBar()
{
    disconnect(m_titleConnection);
    disconnect(m_tipConnection);
    disconnect(m_keyTipConnection);
}

void StateToolBar::showTip()
{
    if (VeskoState* top = m_stack.top())
        m_tip->setText(top->stateText().shownTip(m_stack.workingByKeys()));
    else
        showIdleText();
}

void StateToolBar::showIdleText()
{
    // A notice says what the last step did; else, while the keys work the
    // plan, which keys work it.
    const QString& text = !m_notice.isEmpty() || !m_idleByKeys ? m_notice : m_idleKeyTip;
    m_tip->setText(text);
    m_tip->setVisible(!text.isEmpty());
}

void StateToolBar::setIdleKeyTip(const QString& text)
{
    m_idleKeyTip = text;
    if (!m_stack.top())
        showIdleText();
}

void StateToolBar::setIdleWorkedByKeys(bool byKeys)
{
    if (byKeys == m_idleByKeys)
        return;
    m_idleByKeys = byKeys;
    if (!m_stack.top())
        showIdleText();
}

void StateToolBar::rebuild()
{
    ++m_rebuilds;
    disconnect(m_titleConnection);
    disconnect(m_tipConnection);
    disconnect(m_keyTipConnection);
    m_toolBar->clear();
    VeskoState* top = m_stack.top();
    if (top) {
        top->addActionsTo(m_toolBar);
        VeskoStateText& text = top->stateText();
        m_title->setText(text.titleText());
        m_titleConnection = connect(&text, &VeskoStateText::titleTextChanged, this, [this](const QString& title) {
            m_title->setText(title);
            nameForReader();
        });
        m_tipConnection = connect(&text, &VeskoStateText::tipTextChanged, this, &StateToolBar::showTip);
        m_keyTipConnection = connect(&text, &VeskoStateText::keyTipTextChanged, this, &StateToolBar::showTip);
        showTip();
    } else {
        m_title->clear();
    }
    m_title->setVisible(top != nullptr);
    if (top)
        m_tip->setVisible(true);
    else
        showIdleText();
    nameForReader();
}

namespace {

// A notice is a sentence: one that opens on a name ("fixture 3: Dimmer
// stands at ...", in whatever language puts the name first) begins with a
// capital all the same.
QString asSentence(const QString& text)
{
    if (text.isEmpty() || !text.front().isLower())
        return text;
    return QLocale().toUpper(text.left(1)) + text.mid(1);
}

} // namespace

void StateToolBar::setNotice(const QString& given)
{
    const QString text = asSentence(given);
    if (text == m_notice)
        return;
    m_notice = text;
    if (!m_stack.top())
        showIdleText();
}

void StateToolBar::nameForReader()
{
    // A reader hears the strip by what it shows: the running mode's title,
    // else what the strip is.
    const QString title = m_title->text();
    setAccessibleName(title.isEmpty() ? tr("Mode tools") : title);
}

void StateToolBar::applyTitleColours()
{
    QPalette colours;
    // The accent as text reads on the window in both themes; the fills'
    // accent does not on a dark one.
    const QBrush accent = palette().brush(QPalette::Link);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setBrush(group, QPalette::WindowText, accent);
    colours.setBrush(QPalette::Disabled, QPalette::WindowText, palette().brush(QPalette::Disabled, QPalette::WindowText));
    m_title->setPalette(colours);
}

void StateToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        applyTitleColours();
    if (event->type() == QEvent::LanguageChange)
        nameForReader();
    TopLevelTileWidget::changeEvent(event);
}
