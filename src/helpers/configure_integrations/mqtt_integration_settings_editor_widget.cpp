/*
 * Ties seven editors to the model's properties 0 to 6, numbered in the order of the rows. An edit
 * goes out through setValue() with its number, and the model's values come back through
 * updateValue(), which uses the same numbers. The broker and the topic root each have an
 * InputRefusal rule in between: their edits are stored from its accepted signal, not from the
 * field's own. The password's text also decides the hint shown in the user name field.
 */
#include "helpers/configure_integrations/mqtt_integration_settings_editor_widget.h"

#include "helpers/helper_page.h"
#include "interactions/mqtt_topic_root.h"
#include "pellin_widgets/input/host_validators.h"
#include "property_models/mqtt_integration_settings_editor.h"
#include "style/input_refusal.h"
#include "style/switch_control.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The text the user is typing stays untouched (cursor and undo history with
// it) when the model hands back what the field already shows.
void showText(QLineEdit* field, const QVariant& value)
{
    // An invalid value also reads as an empty string and would seem equal to an empty field, so it
    // is passed on without the comparison.
    if (!value.isValid() || field->text() != value.toString())
        AbstractPropertyWidget::updateLineEdit(field, value);
}

// A refused text the user is typing stays for correction: the model's value,
// put back by the rule while the text is refused, is not written over it.
void showCheckedText(QLineEdit* field, const InputRefusal* rule, const QVariant& value)
{
    // All three must hold. Once the field has lost the focus, the model's value replaces a refused
    // text.
    if (rule && rule->isRefused() && field->hasFocus())
        return;
    showText(field, value);
}

} // namespace

MqttIntegrationSettingsEditorWidget::MqttIntegrationSettingsEditorWidget(AbstractPropertyModel* model, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    // The order matters: retranslate() writes into the labels made by buildUi(), and updateValue()
    // and modelChanged() use the editors and the notice label, so the model is set last.
    buildUi();
    retranslate();
    setModel(model);
}

// The child widgets are deleted by QWidget's destructor, after this one has finished. A signal
// from them at that time would reach an object whose own part is already gone.
MqttIntegrationSettingsEditorWidget::~MqttIntegrationSettingsEditorWidget()
{
    // Nothing the editors report while they are torn down is an edit.
    for (QObject* editor : {static_cast<QObject*>(m_broker), static_cast<QObject*>(m_port),
                            static_cast<QObject*>(m_ssl), static_cast<QObject*>(m_validate),
                            static_cast<QObject*>(m_username), static_cast<QObject*>(m_password),
                            static_cast<QObject*>(m_topicRoot)})
        disconnect(editor, nullptr, this, nullptr);
}

QString MqttIntegrationSettingsEditorWidget::refusedReason() const
{
    // The order decides: with both texts refused, the broker's reason is returned.
    for (const InputRefusal* rule : {m_brokerRule, m_topicRootRule}) {
        if (rule && rule->isRefused())
            return rule->reason();
    }
    return QString();
}

bool MqttIntegrationSettingsEditorWidget::hasRefusedInput() const
{
    // The rules are null until buildUi() has attached them, hence the checks.
    return (m_brokerRule && m_brokerRule->isRefused()) || (m_topicRootRule && m_topicRootRule->isRefused());
}

QLabel* MqttIntegrationSettingsEditorWidget::addQuestion(QVBoxLayout* layout, QWidget* editor, bool spacer)
{
    // The label starts without a text; retranslate() fills it by its row.
    auto* question = new QLabel(this);
    layout->addWidget(question);
    layout->addWidget(editor);
    // The question names the field under it: Alt with its letter goes there.
    // Not a switch's: a label's letter would flip it, not only reach it.
    if (!qobject_cast<QAbstractButton*>(editor))
        question->setBuddy(editor);
    if (spacer)
        layout->addSpacerItem(HelperPage::createSpacer());
    return question;
}

void MqttIntegrationSettingsEditorWidget::buildUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_broker = new QLineEdit(this);
    m_broker->setObjectName(QStringLiteral("brokerAddress"));
    // A check returns an empty string to accept the text and a reason to refuse it. An empty
    // address is accepted.
    m_brokerRule = InputRefusal::attach(*m_broker, [](const QString& text) {
        // A broker on the local network is often known by one label.
        static const QRegularExpression host = Validators::localHostRegularExpression();
        if (text.isEmpty() || host.match(text).hasMatch())
            return QString();
        return tr("A broker is a host name or an IPv4 address without blanks, such as broker.local or 192.168.1.20.");
    });
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("brokerPort"));
    // Port 0 cannot be connected to, and 65535 is the highest 16-bit port number.
    m_port->setRange(1, 65535);
    m_ssl = new SwitchControl(this);
    m_ssl->setObjectName(QStringLiteral("useSsl"));
    m_validate = new SwitchControl(this);
    m_validate->setObjectName(QStringLiteral("validateCertificates"));
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_topicRoot = new QLineEdit(this);
    m_topicRoot->setObjectName(QStringLiteral("topicRoot"));
    // The check follows whatever sanitiseMqttTopicRoot() does, while the reason below puts its
    // limits into words, so a change to one has to be matched in the other.
    m_topicRootRule = InputRefusal::attach(*m_topicRoot, [](const QString& text) {
        // Legal when cleaning it as the integration cleans a root changes nothing.
        QString cleaned = text;
        if (sanitiseMqttTopicRoot(cleaned) == text)
            return QString();
        return tr("A topic root is one level of plain letters and digits: no /, +, #, blanks or accented letters.");
    });
    // Set once: the project's name does not change while the helper runs.
    m_topicRoot->setPlaceholderText(defaultMqttTopicRoot());

    // The position in this array is the row, the index of the question in retranslate() and the
    // property number: m_validate is at 3, its question is questions[3], and its edits go to
    // property 3. A new editor or a new order has to be carried through all of these, and through
    // updateValue().
    QWidget* const editors[7] = {m_broker, m_port, m_ssl, m_validate, m_username, m_password, m_topicRoot};
    // A spacer follows each row but the last.
    for (int row = 0; row < 7; ++row)
        m_questions[row] = addQuestion(layout, editors[row], row < 6);
    m_changedElsewhere = new QLabel(this);
    m_changedElsewhere->setObjectName(QStringLiteral("changedElsewhere"));
    m_changedElsewhere->setWordWrap(true);
    m_changedElsewhere->hide();
    layout->addWidget(m_changedElsewhere);
    layout->addStretch(1);
    // Focus given to the widget as a whole lands in the broker field.
    setFocusProxy(m_broker);
    // Seven editors make six links, from 0 to 1 up to 5 to 6.
    for (int row = 0; row < 6; ++row)
        setTabOrder(editors[row], editors[row + 1]);

    // accepted carries only text that passed the rule, so a refused address is not stored from
    // here.
    connect(m_brokerRule, &InputRefusal::accepted, this, [this](const QString& text) { setValue(0, text); });
    connect(m_port, &QSpinBox::valueChanged, this, [this](int port) { setValue(1, port); });
    connect(m_ssl, &QAbstractButton::toggled, this, [this](bool on) { setValue(2, on); });
    connect(m_validate, &QAbstractButton::toggled, this, [this](bool on) { setValue(3, on); });
    connect(m_username, &QLineEdit::textChanged, this, [this](const QString& text) { setValue(4, text); });
    // The user name's hint depends on whether a password is present, so it is renewed with each
    // change of the text.
    connect(m_password, &QLineEdit::textChanged, this, [this](const QString& text) {
        setValue(5, text);
        updateUsernamePlaceholder();
    });
    connect(m_topicRootRule, &InputRefusal::accepted, this, [this](const QString& text) { setValue(6, text); });
    // Emitted on each change of either text, also when the refusal stays as it was; a listener has
    // to ask hasRefusedInput() for the state.
    for (QLineEdit* checked : {m_broker, m_topicRoot})
        connect(checked, &QLineEdit::textChanged, this, &MqttIntegrationSettingsEditorWidget::refusedInputChanged);
}

void MqttIntegrationSettingsEditorWidget::modelChanged(AbstractPropertyModel* oldModel,
                                                       AbstractPropertyModel* newModel)
{
    AbstractPropertyWidget::modelChanged(oldModel, newModel);
    if (auto* old = qobject_cast<MqttIntegrationSettingsEditor*>(oldModel))
        disconnect(old, &MqttIntegrationSettingsEditor::editsReplaced, this, nullptr);
    // The cast gives null for no model and for a model of another kind; then nothing is connected.
    if (auto* editor = qobject_cast<MqttIntegrationSettingsEditor*>(newModel))
        connect(editor, &MqttIntegrationSettingsEditor::editsReplaced, m_changedElsewhere, &QWidget::show);
}

void MqttIntegrationSettingsEditorWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    // The numbers match those passed to setValue() in buildUi(); an unknown one is ignored.
    switch (propertyId) {
    case 0:
        showCheckedText(m_broker, m_brokerRule, value);
        break;
    case 1: updateSpinBox(m_port, value); break;
    case 2:
        // The certificate switch can be used only while SSL/TLS is on; its own on or off state is
        // left alone. An invalid value reads as false and disables it. updateFlags() sets the same
        // enabled state from the flags of property 3, so the later of the two calls wins.
        updateCheckableButton(m_ssl, value);
        m_validate->setEnabled(value.toBool());
        break;
    case 3: updateCheckableButton(m_validate, value); break;
    case 4: showText(m_username, value); break;
    case 5: {
        showText(m_password, value);
        // Done here as well, so that the hint does not depend on textChanged being emitted while
        // the model's value is written.
        updateUsernamePlaceholder();
        break;
    }
    case 6:
        showCheckedText(m_topicRoot, m_topicRootRule, value);
        break;
    default: break;
    }
}

void MqttIntegrationSettingsEditorWidget::updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags)
{
    // Of all the flags, only Enabled of property 3 has an effect here.
    if (propertyId == 3)
        m_validate->setEnabled(flags.testFlag(AbstractPropertyModel::Enabled));
}

void MqttIntegrationSettingsEditorWidget::updateUsernamePlaceholder()
{
    // Reads the field and not the model, so it has to be called after the password field has its
    // new text.
    m_username->setPlaceholderText(m_password->text().isEmpty() ? tr("Optional") : tr("Required"));
}

void MqttIntegrationSettingsEditorWidget::retranslate()
{
    // QT_TR_NOOP only marks the texts for translation. The array keeps the source texts, and tr()
    // looks them up on each call, so a change of language takes effect. The order is that of the
    // editors in buildUi().
    static const char* const questions[7] = {
        QT_TR_NOOP("What is the broker's address?"), QT_TR_NOOP("What is the broker's port?"),
        QT_TR_NOOP("Use SSL/TLS?"),                  QT_TR_NOOP("Validate SSL/TLS certificates?"),
        QT_TR_NOOP("What is the username?"),         QT_TR_NOOP("What is the password?"),
        QT_TR_NOOP("What is the topic root?"),
    };
    for (int row = 0; row < 7; ++row)
        m_questions[row]->setText(tr(questions[row]));
    updateUsernamePlaceholder();
    m_password->setPlaceholderText(tr("Optional"));
    m_changedElsewhere->setText(
        tr("The MQTT settings were changed elsewhere; the edits not yet committed were replaced."));
}
