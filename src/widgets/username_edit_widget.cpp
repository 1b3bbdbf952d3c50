/*
 * Pairs a username field with a validator and shows the first failed check beside the prompt.
 * Typed text goes to the validator, whose flags come back through a signal and decide the error's
 * text and visibility. The validator must not be null, as it is used without a test.
 */
#include "widgets/username_edit_widget.h"

#include "widgets/credential_error_palette.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

UsernameEditWidget::UsernameEditWidget(std::shared_ptr<UsernameEditValidator> validator, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_validator(std::move(validator))
    , m_edit(new QLineEdit(this))
    , m_prompt(new QLabel(this))
    , m_error(new QLabel(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_prompt, 0, 0);
    grid->addWidget(m_error, 0, 1, Qt::AlignRight);
    grid->addWidget(m_edit, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Focus given to this widget goes to the line edit.
    setFocusProxy(m_edit);
    m_error->setPalette(credentialErrorPalette(*this));
    m_error->hide();
    connect(m_edit, &QLineEdit::textChanged, m_validator.get(), &UsernameEditValidator::setText);
    connect(m_validator.get(), &UsernameEditValidator::flagsChanged, this, &UsernameEditWidget::onFlagsChanged);
}

UsernameEditWidget::~UsernameEditWidget() = default;

// The order decides which error is shown when several checks fail: a blank name is reported as
// blank even if it is not marked available either. Empty when all three pass.
QString UsernameEditWidget::errorText(UsernameEditValidator::Flags flags) const
{
    if (!flags.testFlag(UsernameEditValidator::NotEmpty))
        return tr("The username cannot be blank.");
    if (!flags.testFlag(UsernameEditValidator::MeetsRequirements))
        return tr("The username is too long.");
    if (!flags.testFlag(UsernameEditValidator::Available))
        return tr("The username is already used.");
    return QString();
}

void UsernameEditWidget::onFlagsChanged(UsernameEditValidator::Flags flags)
{
    m_error->setText(errorText(flags));
    const bool failing = !flags.testFlag(UsernameEditValidator::NotEmpty)
                         || !flags.testFlag(UsernameEditValidator::MeetsRequirements)
                         || !flags.testFlag(UsernameEditValidator::Available);
    // Until the Validated flag is set the error stays hidden, even though its text is already
    // filled in.
    m_error->setVisible(flags.testFlag(UsernameEditValidator::Validated) && failing);
}

void UsernameEditWidget::showValidatorText()
{
    // Without the blocker, textChanged would send the validator's own text back to it.
    const QSignalBlocker blocker(m_edit);
    m_edit->setText(m_validator->text());
}

void UsernameEditWidget::focusIfInvalid()
{
    const UsernameEditValidator::Flags all(UsernameEditValidator::NotEmpty | UsernameEditValidator::Validated
                                           | UsernameEditValidator::MeetsRequirements
                                           | UsernameEditValidator::Available);
    // Validated is required too, so a name whose check is unfinished also takes the focus. Masking
    // ignores any other flags.
    if ((m_validator->flags() & all) == all)
        return;
    // With everything selected, typing replaces the rejected name.
    m_edit->selectAll();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void UsernameEditWidget::retranslate()
{
    m_prompt->setText(tr("Enter a username"));
    // Only the wording is renewed; whether the error shows is left to onFlagsChanged.
    m_error->setText(errorText(m_validator->flags()));
}
