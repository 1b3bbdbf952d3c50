#pragma once

// The accounts stored on the controller, as cards with their permissions,
// with Add, Edit and Delete and a card for the guest permissions. A
// controller without accounts runs without security: then only Add shows.
// Edits start through the account editor (the helper then shows the edit
// page); deleting asks first, naming the loss of security when it is the
// last account, and a refusal or failure is said in a message.

#include "helpers/helper_page.h"
#include "style/object_view_action_interface.h"

#include <memory>

class CardButton;
class ConfigureControllerHelperModel;
class FutureVariant;
class NodeUserDatabaseModel;
class NodeUserItemDelegate;
class ObjectViewWidget;
class QAction;
class VeskoTitleLabel;

class UserDatabasePage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    UserDatabasePage(HelperWidget& helper, ConfigureControllerHelperModel& model);
    ~UserDatabasePage() override;

    void retranslate() override;
    void setAddActionText(QAction* action) override;
    void setEditActionText(QAction* action) override;
    void setDeleteActionText(QAction* action) override;

    void addUser();
    void editUser();
    void deleteUser();

    ObjectViewWidget* view() const { return m_view; }
    CardButton* guestCard() const { return m_guest; }
    NodeUserDatabaseModel* model() const { return m_users; }
    // The last message the page showed, while it is shown.
    FutureVariant* message() const { return m_message.get(); }
    QString messageTitle() const { return m_messageTitle; }
    QString messageText() const { return m_messageText; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void updateActions();
    QString firstSelectedName() const;
    void showRefusal(const QString& title, const QString& text);

    ConfigureControllerHelperModel& m_model;
    VeskoTitleLabel* m_title;
    NodeUserDatabaseModel* m_users;
    NodeUserItemDelegate* m_delegate;
    ObjectViewWidget* m_view;
    CardButton* m_guest;
    std::unique_ptr<FutureVariant> m_message;
    QString m_messageTitle;
    QString m_messageText;
};
