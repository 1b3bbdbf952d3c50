/*
 * Builds the code form and filters what can be typed into it. Edits reach onCodeChanged(), which
 * drops an outdated error and emits pinChanged(); Return reaches onReturnPressed(), which emits
 * activated() for a full code. The widget sends nothing itself: its user reads code() and reports
 * a refusal through setError().
 */
#include "helpers/cloud_two_factor_authentication_widget.h"

#include "helpers/helper_page.h"
#include "style/information_popup_button.h"
#include "style/negative_text_palette.h"
#include "style/vesko_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The validator's pattern below and CloudLoginPage::isComplete() each spell out the 6 again, so a
// new length has to be changed in all three places.
constexpr int CodeLength = 6;

} // namespace

CloudTwoFactorAuthenticationWidget::CloudTwoFactorAuthenticationWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_promptLabel(new QLabel(this))
    , m_codeEdit(new QLineEdit(this))
    , m_errorLabel(new QLabel(this))
    , m_cannotEnterLabel(new QLabel(this))
    , m_helpButton(new InformationPopupButton(this))
{
    // Digits only: no signs, no spaces, at most six.
    m_codeEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,6}$")), m_codeEdit));
    // Cuts a pasted 1234567 to 123456 before the validator looks at it; with the validator alone,
    // the seven digits would be refused as a whole.
    m_codeEdit->setMaxLength(CodeLength);
    m_codeEdit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_codeEdit->setFont(VeskoStyle::titleFont());
    m_errorLabel->hide();
    m_errorLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useNegativeTextColour(*m_errorLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* promptRow = new QHBoxLayout;
    promptRow->setContentsMargins(0, 0, 0, 0);
    promptRow->addWidget(m_promptLabel);
    promptRow->addWidget(m_errorLabel);
    layout->addLayout(promptRow);
    layout->addWidget(m_codeEdit);
    // The prompt names the field under it: Alt with its letter goes there.
    m_promptLabel->setBuddy(m_codeEdit);
    layout->addItem(HelperPage::createSpacer());
    auto* helpRow = new QHBoxLayout;
    helpRow->setContentsMargins(0, 0, 0, 0);
    helpRow->addWidget(m_cannotEnterLabel);
    helpRow->addWidget(m_helpButton);
    helpRow->addStretch(1);
    layout->addLayout(helpRow);
    layout->addStretch(1);
    setTabOrder(m_codeEdit, m_helpButton);
    setFocusProxy(m_codeEdit);

    connect(m_codeEdit, &QLineEdit::textChanged, this, &CloudTwoFactorAuthenticationWidget::onCodeChanged);
    connect(m_codeEdit, &QLineEdit::returnPressed, this, &CloudTwoFactorAuthenticationWidget::onReturnPressed);
}

CloudTwoFactorAuthenticationWidget::~CloudTwoFactorAuthenticationWidget() = default;

// Counting characters is enough for typed input, since the validator lets only digits in.
bool CloudTwoFactorAuthenticationWidget::isComplete() const
{
    return m_codeEdit->text().size() == CodeLength;
}

QString CloudTwoFactorAuthenticationWidget::code() const
{
    return m_codeEdit->text();
}

// An empty message hides the label, so setError(QString()) is the way to remove an error.
void CloudTwoFactorAuthenticationWidget::setError(const QString& message)
{
    m_errorLabel->setText(message);
    m_errorLabel->setVisible(!message.isEmpty());
}

// Emptying a filled field also emits pinChanged(), through onCodeChanged(), but leaves an error
// visible.
void CloudTwoFactorAuthenticationWidget::clear()
{
    m_codeEdit->clear();
}

// The constructor sets no texts; the labels and the help button first get them here.
void CloudTwoFactorAuthenticationWidget::retranslate()
{
    m_promptLabel->setText(tr("Enter a 6-digit code"));
    m_cannotEnterLabel->setText(tr("I can't enter a code"));
    m_helpButton->setInformation(
        tr("If you have lost access to the device you use to generate one-time passwords, you should contact the "
           "Portal administrator to recover your account."));
}

void CloudTwoFactorAuthenticationWidget::onCodeChanged(const QString& text)
{
    // An empty text must not drop the error: after a refused code the log-in page sets the message
    // and then clears the field, and the message would vanish before it was read. The first new
    // digit removes it.
    if (!text.isEmpty())
        setError(QString());
    emit pinChanged();
}

// The validator accepts short codes too, so QLineEdit emits returnPressed for 123 as well; the
// length has to be tested here.
void CloudTwoFactorAuthenticationWidget::onReturnPressed()
{
    // Only a whole code goes to the service.
    if (isComplete())
        emit activated();
}
