#include "helpers/configure_controller/edit_user_page.h"

#include "node_network/node_credentials.h"
#include "node_network/node_user_editor.h"
#include "style/vesko_title_label.h"
#include "widgets/password_edit_widget.h"
#include "widgets/username_edit_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The validators belong to the account editor, which outlives the page.
template <typename T>
std::shared_ptr<T> borrowed(T& object)
{
    return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

} // namespace

EditUserPage::EditUserPage(HelperWidget& helper, NodeUserEditor& editor)
    : AccountEditPage(helper, editor)
    , m_title(new VeskoTitleLabel(this))
    , m_username(new UsernameEditWidget(borrowed(editor.nameValidator()), this))
    , m_password(new PasswordEditWidget(borrowed(editor.passwordValidator()), this))
    , m_permissions(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_username);
    layout->addWidget(m_password);
    layout->addWidget(m_permissions);
    QWidget* previous = m_password;
    for (std::uint32_t group : {NodeUserEditor::Status, NodeUserEditor::Control, NodeUserEditor::Admin}) {
        QCheckBox* box = addGroupBox(group);
        layout->addWidget(box);
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    layout->addWidget(errorLabel());
    layout->addStretch(1);
    QWidget::setTabOrder(m_username, m_password);
    setFocusProxy(m_username);
    connect(&editor.nameValidator(), &UsernameEditValidator::flagsChanged, this, &HelperPage::validityChanged);
    connect(&editor.passwordValidator(), &PasswordEditValidator::flagsChanged, this, &HelperPage::validityChanged);
    retranslate();
}

void EditUserPage::retranslate()
{
    m_permissions->setText(tr("Assign permissions"));
    groupBox(NodeUserEditor::Status)->setText(tr("Status"));
    groupBox(NodeUserEditor::Control)->setText(tr("Control"));
    groupBox(NodeUserEditor::Admin)->setText(tr("Admin"));
    updateTexts();
}

void EditUserPage::updateTexts()
{
    if (editor().state() == NodeUserEditor::Editing) {
        m_title->setText(tr("Edit %1").arg(editor().nameValidator().initialName()));
        setFinishButtonText(tr("Save changes"));
    } else {
        m_title->setText(tr("Create a new user"));
        setFinishButtonText(tr("Create user"));
    }
}

void EditUserPage::onActivated()
{
    m_username->showValidatorText();
    m_password->clear();
    updateTexts();
    AccountEditPage::onActivated();
}

bool EditUserPage::holdsUncommittedEdits() const
{
    if (AccountEditPage::holdsUncommittedEdits())
        return true;
    if (isCommitting() || editor().state() == NodeUserEditor::Idle)
        return false;
    return editor().nameValidator().text() != editor().nameValidator().initialName()
           || editor().passwordValidator().flags().testFlag(PasswordEditValidator::NotEmpty);
}

bool EditUserPage::passwordAcceptable() const
{
    const PasswordEditValidator& password = editor().passwordValidator();
    // An edited account keeps its password while none is typed.
    if (editor().state() == NodeUserEditor::Editing && !password.flags().testFlag(PasswordEditValidator::NotEmpty))
        return true;
    return password.isValid();
}

bool EditUserPage::isComplete() const
{
    if (!AccountEditPage::isComplete())
        return false;
    const UsernameEditValidator& name = editor().nameValidator();
    if (name.flags().testFlag(UsernameEditValidator::Validated) && !name.isValid())
        return false;
    if (!editor().passwordValidator().flags().testFlag(PasswordEditValidator::Validated))
        return true;
    return passwordAcceptable();
}

bool EditUserPage::checkEntries()
{
    UsernameEditValidator& name = editor().nameValidator();
    PasswordEditValidator& password = editor().passwordValidator();
    name.validate();
    password.validate();
    if (!name.isValid()) {
        m_username->nameEdit()->selectAll();
        m_username->nameEdit()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!passwordAcceptable()) {
        m_password->focusFirstInvalid();
        return false;
    }
    return true;
}

QString EditUserPage::refusalText() const
{
    return editor().state() == NodeUserEditor::Editing ? tr("The controller did not save the changes.")
                                                       : tr("The controller did not create the user.");
}
