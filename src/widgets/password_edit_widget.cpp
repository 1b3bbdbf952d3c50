#include "widgets/password_edit_widget.h"

#include "widgets/credential_error_palette.h"
#include "widgets/password_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

PasswordEditWidget::PasswordEditWidget(std::shared_ptr<PasswordEditValidator> validator, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_validator(std::move(validator))
    , m_password(new PasswordWidget(this))
    , m_confirmation(new PasswordWidget(this))
    , m_passwordPrompt(new QLabel(this))
    , m_confirmationPrompt(new QLabel(this))
    , m_requirements(new QLabel(this))
    , m_requirementsError(new QLabel(this))
    , m_mismatch(new QLabel(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_passwordPrompt, 0, 0, 1, 2);
    grid->addWidget(m_requirements, 1, 0);
    grid->addWidget(m_requirementsError, 1, 1, Qt::AlignRight);
    grid->addWidget(m_password, 2, 0, 1, 2);
    grid->addWidget(m_confirmationPrompt, 3, 0);
    grid->addWidget(m_mismatch, 3, 1, Qt::AlignRight);
    grid->addWidget(m_confirmation, 4, 0, 1, 2);
    setTabOrder(m_password, m_confirmation);
    setFocusProxy(m_password);
    const QPalette error = credentialErrorPalette(*this);
    m_requirementsError->setPalette(error);
    m_mismatch->setPalette(error);
    m_requirementsError->hide();
    m_mismatch->hide();
    connect(m_password, &PasswordWidget::textChanged, m_validator.get(), &PasswordEditValidator::setPassword);
    connect(m_confirmation, &PasswordWidget::textChanged, m_validator.get(),
            &PasswordEditValidator::setConfirmation);
    connect(m_validator.get(), &PasswordEditValidator::flagsChanged, this, &PasswordEditWidget::onFlagsChanged);
    m_requirements->setText(m_validator->requirements());
}

PasswordEditWidget::~PasswordEditWidget() = default;

void PasswordEditWidget::onFlagsChanged(PasswordEditValidator::Flags flags)
{
    const bool validated = flags.testFlag(PasswordEditValidator::Validated);
    m_requirementsError->setVisible(validated && !flags.testFlag(PasswordEditValidator::MeetsRequirements));
    m_mismatch->setVisible(validated && !flags.testFlag(PasswordEditValidator::Matches));
    m_requirements->setText(m_validator->requirements());
}

void PasswordEditWidget::clear()
{
    for (PasswordWidget* edit : {m_password, m_confirmation}) {
        const QSignalBlocker blocker(edit);
        const QSignalBlocker inner(edit->lineEdit());
        edit->lineEdit()->clear();
    }
}

void PasswordEditWidget::focusFirstInvalid()
{
    const PasswordEditValidator::Flags flags = m_validator->flags();
    PasswordWidget* failing = nullptr;
    if (!flags.testFlag(PasswordEditValidator::MeetsRequirements))
        failing = m_password;
    else if (!flags.testFlag(PasswordEditValidator::Matches))
        failing = m_confirmation;
    if (!failing)
        return;
    failing->lineEdit()->selectAll();
    failing->setFocus(Qt::OtherFocusReason);
}

void PasswordEditWidget::retranslate()
{
    m_passwordPrompt->setText(tr("Enter a new password"));
    m_confirmationPrompt->setText(tr("Confirm the new password"));
    m_requirements->setText(m_validator->requirements());
    m_requirementsError->setText(tr("The password doesn't meet the minimum requirements."));
    m_mismatch->setText(tr("The passwords do not match."));
}
