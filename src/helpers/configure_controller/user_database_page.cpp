#include "helpers/configure_controller/user_database_page.h"

#include "controller_messages/login_messages.h"
#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/configure_controller/node_user_item_delegate.h"
#include "helpers/helper_widget.h"
#include "node_network/node_user_database_model.h"
#include "style/card_button.h"
#include "style/future_variant.h"
#include "style/object_view_widget.h"
#include "style/vesko_title_label.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

UserDatabasePage::UserDatabasePage(HelperWidget& helper, ConfigureControllerHelperModel& model)
    : HelperPage(helper)
    , m_model(model)
    , m_title(new VeskoTitleLabel(this))
    , m_users(new NodeUserDatabaseModel(model.editor(), this))
    , m_delegate(new NodeUserItemDelegate(this))
    , m_view(ObjectViewWidget::create(this, this))
    , m_guest(new CardButton(this))
{
    m_view->setModel(m_users);
    m_view->setItemDelegate(m_delegate);
    m_guest->setObjectName(QStringLiteral("guestCard"));
    m_guest->card.flags |= CardStyle::HasDisclosureArrow | CardStyle::HasSubtitle;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_guest);
    setFocusProxy(m_view);
    QWidget::setTabOrder(m_view, m_guest);
    connect(m_view, &ObjectViewWidget::addNewItem, this, &UserDatabasePage::addUser);
    connect(m_view, &ObjectViewWidget::editItems, this, &UserDatabasePage::editUser);
    connect(m_view, &ObjectViewWidget::deleteItems, this, &UserDatabasePage::deleteUser);
    connect(m_view->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        m_view->view()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        editUser();
    });
    connect(m_guest, &CardButton::clicked, this, [this] { m_model.userEditor().beginGuestEdit(); });
    connect(m_users, &QAbstractItemModel::modelReset, this, &UserDatabasePage::refresh);
    connect(m_users, &QAbstractItemModel::rowsInserted, this, &UserDatabasePage::refresh);
    connect(m_users, &QAbstractItemModel::rowsRemoved, this, &UserDatabasePage::refresh);
    connect(m_view->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UserDatabasePage::updateActions);
    refresh();
    retranslate();
}

UserDatabasePage::~UserDatabasePage() = default;

void UserDatabasePage::retranslate()
{
    m_title->setText(tr("User database"));
    m_view->setEmptyTitle(tr("Security is disabled. Add a user to enable security."));
    m_guest->setText(tr("Edit guest user permissions"));
    for (int index : {ObjectViewWidget::AddAction, ObjectViewWidget::EditAction, ObjectViewWidget::DeleteAction}) {
        if (QAction* action = m_view->action(index)) {
            if (index == ObjectViewWidget::AddAction)
                setAddActionText(action);
            else if (index == ObjectViewWidget::EditAction)
                setEditActionText(action);
            else
                setDeleteActionText(action);
        }
    }
    refresh();
}

void UserDatabasePage::setAddActionText(QAction* action)
{
    action->setText(tr("Add"));
    action->setToolTip(tr("Create a new user"));
}

void UserDatabasePage::setEditActionText(QAction* action)
{
    action->setText(tr("Edit"));
    action->setToolTip(tr("Edit the selected user"));
}

void UserDatabasePage::setDeleteActionText(QAction* action)
{
    action->setText(tr("Delete"));
    action->setToolTip(tr("Remove the selected user"));
}

void UserDatabasePage::refresh()
{
    updateActions();
    m_guest->setVisible(m_users->rowCount() > 0);
    m_guest->card.subtitle =
        securityGroupsText(SecurityGroups::fromInt(static_cast<int>(m_model.editor().guestGroups())));
    m_guest->updateGeometry();
    m_guest->update();
}

void UserDatabasePage::updateActions()
{
    const bool any = m_users->rowCount() > 0;
    const bool one = any && m_view->selectedIndexes().size() == 1;
    for (int index : {ObjectViewWidget::EditAction, ObjectViewWidget::DeleteAction}) {
        if (QAction* action = m_view->action(index)) {
            action->setVisible(any);
            action->setEnabled(one);
        }
    }
    if (QAction* add = m_view->action(ObjectViewWidget::AddAction)) {
        add->setVisible(true);
        add->setEnabled(true);
    }
}

QString UserDatabasePage::firstSelectedName() const
{
    const QModelIndexList selected = m_view->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.front().data(Qt::DisplayRole).toString();
}

void UserDatabasePage::showRefusal(const QString& title, const QString& text)
{
    m_messageTitle = title;
    m_messageText = text;
    m_message.reset(showMessageAsync(title, text, tr("Ok")));
}

void UserDatabasePage::addUser()
{
    if (m_model.userEditor().beginAdd() == 0)
        return;
    showRefusal(tr("The user couldn't be created."),
                tr("%1 already has the maximum number of %n user account(s).", "", NodeUserEditor::MaximumUsers)
                    .arg(m_model.nodeKey().getSerialNumber()));
}

void UserDatabasePage::editUser()
{
    const QString name = firstSelectedName();
    if (!name.isEmpty())
        m_model.userEditor().beginEdit(name);
}

void UserDatabasePage::deleteUser()
{
    const QString name = firstSelectedName();
    if (name.isEmpty())
        return;
    const QString controller = m_model.editor().displayName();
    QString text = tr("This action cannot be undone.");
    // The last account takes the controller's security with it.
    if (m_model.editor().userCount() == 1)
        text += QLatin1Char('\n')
                + tr("It is the last account: %1 will run without security and anyone on its network can control it.")
                      .arg(controller);
    const QVariant answer =
        showMessage(tr("Delete user %1 from %2?").arg(name, controller), text,
                    {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                     HelperChoice{tr("Delete user"), QString(), HelperChoiceKind::Destructive, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    const int refusal = m_model.userEditor().removeAsync(name, this, [this, name](int result) {
        if (result != 0)
            showRefusal(tr("The user couldn't be deleted."),
                        tr("%1 did not delete the account %2.").arg(m_model.editor().displayName(), name));
    });
    if (refusal == 2)
        showRefusal(tr("The user couldn't be deleted."),
                    tr("The last admin account can only be deleted if it is the last remaining account."));
    else if (refusal == 3)
        showRefusal(tr("The user couldn't be deleted."),
                    tr("The logged-in account can only be deleted if it is the last remaining account."));
}

void UserDatabasePage::hideEvent(QHideEvent* event)
{
    m_message.reset();
    HelperPage::hideEvent(event);
}
