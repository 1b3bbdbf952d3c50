/*
 * Takes the one-time pairing password and tells the helper whether it is complete. The field
 * restricts typing, isComplete() checks the whole text again, and password() hands out only what
 * passes that check. The text is cleared on entry and on leaving other than forward, so an old
 * password does not reappear.
 */
#include "helpers/brisad_one_time_password_selection_page.h"

#include "helpers/brisad_processor_integration_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_style.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QLineEdit>
#include <QVBoxLayout>

BrisadOneTimePasswordSelectionPage::BrisadOneTimePasswordSelectionPage(HelperWidget& helper,
                                                                       BrisadProcessorIntegrationHelperModel& model)
    : HelperPage(helper), m_model(model)
{
    setObjectName(QStringLiteral("brisadOneTimePasswordPage"));
    m_header = new VeskoHeaderLabel(this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("oneTimePassword"));
    // Digits only: an integer validator would still let a sign or blanks in.
    m_passwordEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    m_passwordEdit->setMaxLength(PasswordLength);
    m_passwordEdit->setAlignment(Qt::AlignCenter);
    m_passwordEdit->setFont(VeskoStyle::titleFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_passwordEdit);
    layout->addStretch(1);
    setFocusProxy(m_passwordEdit);
    // Each keystroke can complete or break the password, so the helper has to ask isComplete()
    // again.
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &HelperPage::validityChanged);
    retranslate();
}

void BrisadOneTimePasswordSelectionPage::retranslate()
{
    m_header->setTitle(tr("Connecting Processor (%1)").arg(m_model.processorSerial()));
    m_header->setSubtitle(tr("Enter one-time pairing password from Tesk App"));
}

bool BrisadOneTimePasswordSelectionPage::isComplete() const
{
    const QString text = m_passwordEdit->text();
    // Only six plain digits are a password, whatever reached the field.
    if (text.size() != PasswordLength || !m_passwordEdit->hasAcceptableInput())
        return false;
    // The comparison admits ASCII digits only; digits of other scripts fall outside the range.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void BrisadOneTimePasswordSelectionPage::onActivated()
{
    m_passwordEdit->clear();
    // The title contains the processor's serial number, which may have been chosen after this page
    // was built.
    retranslate();
}

bool BrisadOneTimePasswordSelectionPage::canLeave(HelperLeaveReason reason)
{
    // Going forward keeps the text, so that password() can still be read after the page has been
    // left.
    if (reason != HelperLeaveReason::Forward)
        m_passwordEdit->clear();
    return true;
}

QString BrisadOneTimePasswordSelectionPage::password() const
{
    // Only a complete password leaves the page; anything else is none.
    return isComplete() ? m_passwordEdit->text() : QString();
}
