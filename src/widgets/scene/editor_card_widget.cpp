/*
 * Builds the shared shell of a card, a "Clear" button above a painted frame, and keeps both in
 * line with one flag. A subclass reports through setHasValue() whether there is something to
 * clear; this switches the action and repaints the frame, whose border is chosen from the same
 * flag. Triggering the action calls the virtual clear(), so the subclass's version runs.
 */
#include "widgets/scene/editor_card_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/pellin_tool_button.h"
#include "style/action_text.h"
#include "style/icons.h"
#include "style/shared_painting.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

EditorCardWidget::EditorCardWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_clearAction(new QAction(this))
    , m_clearButton(new PellinToolButton(this))
    , m_frame(new Frame(this))
{
    m_clearAction->setObjectName(QStringLiteral("clearAction"));
    m_clearAction->setEnabled(false);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, [this] { clear(); });

    m_clearButton->setDefaultAction(m_clearAction);
    m_clearButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::PushButton);
    // The hidden button keeps its place, so the frame never moves.
    policy.setRetainSizeWhenHidden(true);
    // The widget takes a copy of the policy, so the retain flag has to be set before this call.
    m_clearButton->setSizePolicy(policy);
    m_clearButton->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_clearButton, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons, 0);
    layout->addWidget(m_frame, 1);
    loadIcon();
}

EditorCardWidget::~EditorCardWidget() = default;

QWidget* EditorCardWidget::content() const
{
    return m_frame;
}

void EditorCardWidget::setHasValue(bool hasValue)
{
    // Subclasses may report after every change of values; an unchanged answer costs no repaint.
    if (hasValue == m_hasValue)
        return;
    m_hasValue = hasValue;
    m_clearAction->setEnabled(hasValue);
    m_clearAction->setVisible(hasValue);
    // The border colour is read from hasValue() while painting, so the frame must be repainted
    // once the flag has changed.
    m_frame->update();
}

void EditorCardWidget::retranslate()
{
    setActionText(m_clearAction, tr("Clear"), QString());
}

// The icon is loaded again after a change of style.
void EditorCardWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcon();
    QWidget::changeEvent(event);
}

void EditorCardWidget::loadIcon()
{
    m_clearAction->setIcon(Icons::loadIcon(QStringLiteral("knockout"), {{QIcon::Normal, QIcon::Off}}));
}

EditorCardWidget::Frame::Frame(EditorCardWidget* card)
    : QFrame(card)
    , m_card(card)
{
    setObjectName(QStringLiteral("cardFrame"));
}

// Replaces QFrame's own painting, so a frame shape set on it would not show. The border follows
// the widget's current colour group, while the fill takes the Active base colour even when the
// window is inactive or the card disabled.
void EditorCardWidget::Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette::ColorRole border = m_card->hasValue() ? QPalette::Button : QPalette::AlternateBase;
    const QPen pen(palette().brush(QPalette::Current, border).color());
    const QBrush fill(palette().brush(QPalette::Active, QPalette::Base).color());
    drawInsetRoundedRect(painter, QRectF(0, 0, width(), height()), pen, fill, Pellin::dpiScaled(6));
}
