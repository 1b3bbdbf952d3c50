/*
 * Joins a line edit and a checkable button so that echo mode, checked state and button text agree.
 * The echo mode is the state isShown reads; clicks and direct calls both go through setShown.
 */
#include "style/password_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

PasswordWidget::PasswordWidget(QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_show(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_show);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_show->setCheckable(true);
    // A click on the button leaves the focus in the field, so typing can go on.
    m_show->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_field);
    connect(m_field, &QLineEdit::textChanged, this, &PasswordWidget::passwordChanged);
    connect(m_field, &QLineEdit::returnPressed, this, &PasswordWidget::returnPressed);
    connect(m_show, &QToolButton::toggled, this, &PasswordWidget::setShown);
    updateShowButton();
}

QString PasswordWidget::password() const
{
    return m_field->text();
}

void PasswordWidget::setPassword(const QString& password)
{
    m_field->setText(password);
}

// Hides the text as well, so the next password typed does not start out readable.
void PasswordWidget::clear()
{
    m_field->clear();
    setShown(false);
}

bool PasswordWidget::isShown() const
{
    return m_field->echoMode() == QLineEdit::Normal;
}

void PasswordWidget::setShown(bool shown)
{
    m_field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    // Checking the button emits toggled, which calls setShown again with the same value; the
    // button matches by then, so it ends there.
    if (m_show->isChecked() != shown)
        m_show->setChecked(shown);
    updateShowButton();
}

void PasswordWidget::updateShowButton()
{
    // The text names what a click will do, not the present state.
    m_show->setText(isShown() ? tr("Hide") : tr("Show"));
}
