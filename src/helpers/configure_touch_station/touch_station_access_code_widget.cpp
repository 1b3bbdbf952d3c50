/*
 * Asks whether an unlock code is required and, if so, for the code. Switching on first tries to
 * set the requirement in the model; if that is refused, the request is held in m_requiredPending
 * and the code field opens. Once a whole code is entered, writeCode stores it and then tries the
 * held requirement again. Updates from the model set the switch, the text and the field's
 * visibility.
 */
#include "helpers/configure_touch_station/touch_station_access_code_widget.h"

#include "helpers/helper_page.h"
#include "pellin_widgets/input/validator_typing_filter.h"
#include "property_models/touch_station_property_model.h"
#include "style/negative_text_palette.h"
#include "style/switch_control.h"
#include "widgets/password_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using Model = TouchStationPropertyModel;

TouchStationAccessCodeWidget::TouchStationAccessCodeWidget(QWidget* parent)
    : TranslatableWidget(parent)
    , m_prompt(new QLabel(this))
    , m_required(new SwitchControl(this))
    , m_codeLabel(new QLabel(this))
    , m_error(new QLabel(this))
    , m_code(new PasswordWidget(this))
    , m_container(new QWidget(this))
{
    m_required->setObjectName(QStringLiteral("accessCodeRequired"));
    m_required->setCheckable(true);
    m_code->setObjectName(QStringLiteral("accessCode"));
    m_code->lineEdit()->setObjectName(QStringLiteral("accessCodeText"));
    // Fewer than 4 digits can be typed but are not acceptable: "12" is an unfinished entry, "1234"
    // passes, and a letter is refused at once.
    m_code->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]{4,8})")), m_code));
    m_error->setObjectName(QStringLiteral("accessCodeError"));
    useNegativeTextColour(*m_error);
    m_error->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(m_codeLabel, 0, 0);
    grid->addWidget(m_error, 0, 1, Qt::AlignRight);
    grid->addWidget(m_code, 1, 0, 1, 2);
    // The caption names the field under it: Alt with its letter goes there.
    m_codeLabel->setBuddy(m_code);
    auto* containerLayout = new QVBoxLayout(m_container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addItem(HelperPage::createSpacer());
    containerLayout->addLayout(grid);
    // Starts hidden, so the first showCodeContainer(true) counts as an opening and moves the
    // focus.
    m_container->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_prompt);
    layout->addWidget(m_required, 0, Qt::AlignLeft);
    layout->addWidget(m_container);
    layout->addStretch(1);
    setTabOrder(m_required, m_code);

    connect(m_required, &QAbstractButton::toggled, this, &TouchStationAccessCodeWidget::onRequiredToggled);
    connect(m_code, &PasswordWidget::textChanged, this, &TouchStationAccessCodeWidget::accessCodeEdited);
    connect(m_code, &PasswordWidget::editingFinished, this, &TouchStationAccessCodeWidget::writeCode);
}

TouchStationAccessCodeWidget::~TouchStationAccessCodeWidget() = default;

// Clearing the held request first lets switching off cancel it. The signal goes out last, because
// listeners may call isValid, which depends on whether the container is hidden.
void TouchStationAccessCodeWidget::onRequiredToggled(bool required)
{
    m_requiredPending = false;
    // No usable code yet: the field asks for one first.
    if (!setValue(Model::AccessCodeRequired, required) && required)
        m_requiredPending = true;
    // A held requirement switched off again changes nothing in the model, so
    // no flags arrive: the field follows the switch here.
    const bool asked = model() && model()->flags(Model::AccessCode).testFlag(AbstractPropertyModel::Visible);
    showCodeContainer(asked || m_requiredPending);
    emit accessCodeEdited();
}

void TouchStationAccessCodeWidget::writeCode()
{
    const QString code = m_code->text();
    // Only a whole code reaches the stations; anything else is dropped.
    if (!m_code->lineEdit()->hasAcceptableInput())
        return;
    // The code goes in before the held requirement, which was refused for want of one. If the
    // model refuses again, the request stays held for the next write.
    setValue(Model::AccessCode, code);
    if (m_requiredPending && setValue(Model::AccessCodeRequired, true))
        m_requiredPending = false;
}

// A hidden field counts as valid. The call also updates the error label, so the message first
// appears when someone asks, not while the widget is being built.
bool TouchStationAccessCodeWidget::isValid()
{
    const bool valid = m_container->isHidden() || m_code->lineEdit()->hasAcceptableInput();
    m_error->setVisible(!valid);
    return valid;
}

void TouchStationAccessCodeWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    if (propertyId == Model::AccessCode) {
        // Without the blocker, text coming from the model could be reported as accessCodeEdited,
        // as if the user had typed it.
        const QSignalBlocker blocker(m_code);
        m_code->setText(value.isValid() ? value.toString() : QString());
    } else if (propertyId == Model::AccessCodeRequired) {
        updateCheckableButton(m_required, value);
    }
}

// A held requirement keeps the field open even if the model reports the code as not visible;
// otherwise the user could not enter the missing code.
void TouchStationAccessCodeWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId == Model::AccessCode)
        showCodeContainer(flags.testFlag(AbstractPropertyModel::Visible) || m_requiredPending);
}

void TouchStationAccessCodeWidget::showCodeContainer(bool shown)
{
    // Read before the change, so focus and selection move only when the field opens. Repeating
    // them on an open field would select a half-typed code, and the next key would replace it.
    const bool wasHidden = m_container->isHidden();
    m_container->setHidden(!shown);
    if (shown && wasHidden) {
        m_code->lineEdit()->setFocus(Qt::OtherFocusReason);
        m_code->lineEdit()->selectAll();
    }
}

void TouchStationAccessCodeWidget::retranslate()
{
    // Said of the code, not of any field: what the user may type here.
    ValidatorTypingFilter::setReason(*m_code->lineEdit(),
                                     tr("\u201c%1\u201d cannot be typed into an access code: it is 4 to 8 digits."));
    m_prompt->setText(tr("Require an unlock code on screen wakeup?"));
    m_codeLabel->setText(tr("Access code"));
    m_error->setText(tr("Access code must be between 4 and 8 characters."));
}
