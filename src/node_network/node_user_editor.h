#pragma once

// Prepares one change of a controller's accounts (add a user, edit one, or
// the guest permissions) with the group rules (Admin implies Control, Control
// implies Status) and commits it through the node editor.

#include "node_network/node_credentials.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class NodeEditor;

class NodeUserEditor : public QObject
{
    Q_OBJECT

public:
    enum State : int { Idle = 0, Adding = 1, Editing = 2, EditingGuest = 3 };
    static constexpr std::uint32_t Status = 0x1;
    static constexpr std::uint32_t Control = 0x2;
    static constexpr std::uint32_t Admin = 0x4;
    static constexpr int MaximumUsers = 16;

    explicit NodeUserEditor(NodeEditor& editor, QObject* parent = nullptr);

    State state() const { return m_state; }
    std::uint32_t groups() const { return m_groups; }
    std::uint32_t editable() const { return m_editable; }
    UsernameEditValidator& nameValidator() { return m_name; }
    PasswordEditValidator& passwordValidator() { return m_password; }

    // The typed password, confirmed (a page with a confirmation field sets
    // the validator's texts itself); only its digest leaves for the node.
    void setPassword(const QString& password);
    // 1 when the node already has 16 users; 0 when the add began.
    int beginAdd();
    void beginEdit(const QString& name);
    void beginGuestEdit();
    void setGroup(std::uint32_t bit, bool on);
    // Sends the edit: done gets the controller's result (0 taken)
    // later on the GUI thread, or NodeController::WeakPassword at once for a
    // password the rule refuses. A taken edit ends; a refused one stays open
    // with its entries, so the page can say so and the user retry or cancel.
    // Nothing is delivered once context is destroyed.
    void commitAsync(QObject* context, std::function<void(int)> done);
    // Deletes an account: 2 at once (nothing sent) for the only
    // administrator among several users, 3 for the user logged in while
    // others exist; else 0 with the controller's answer handed to done later.
    int removeAsync(const QString& name, QObject* context, std::function<void(int)> done);
    void cancel();

signals:
    void editStarted();

private:
    static std::uint32_t withImplications(std::uint32_t groups);
    // The refusal of remove (2 or 3), 0 when the account may go.
    int removalRefusal(const QString& name) const;
    void updateEditable();

    NodeEditor& m_editor;
    State m_state = Idle;
    UsernameEditValidator m_name;
    PasswordEditValidator m_password;
    QString m_editedName;
    std::uint32_t m_groups = 0;
    std::uint32_t m_editable = 0;
};
