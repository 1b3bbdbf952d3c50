/*
 * Holds one account change as a draft and sends it only on commit. A begin call loads the group
 * mask and the mask of bits that may be toggled, setGroup() keeps the two in step, and
 * commitAsync() picks the controller request from m_state. The draft ends through cancel(), called
 * directly or after a result of 0. Removal stands apart: it needs no begin call and leaves the
 * draft alone.
 */
#include "node_network/node_user_editor.h"

#include "node_network/node_controller.h"
#include "node_network/node_editor.h"

#include <QPointer>

NodeUserEditor::NodeUserEditor(NodeEditor& editor, QObject* parent)
    : QObject(parent)
    , m_editor(editor)
    , m_name(&editor)
{
}

// Adds the implied lower bits and never takes one away: 0x4 becomes 0x6 and then 0x7, 0x2 becomes
// 0x3, while 0x1 and 0 stay as they are.
std::uint32_t NodeUserEditor::withImplications(std::uint32_t groups)
{
    if (groups & Admin)
        groups |= Control;
    if (groups & (Control | Admin))
        groups |= Status;
    return groups;
}

void NodeUserEditor::updateEditable()
{
    // Status is free while Control is off, Control while Admin is off;
    // Admin's own editability is decided when the edit begins.
    m_editable = (m_editable & Admin) | ((m_groups & Control) ? 0 : Status) | ((m_groups & Admin) ? 0 : Control);
}

void NodeUserEditor::setPassword(const QString& password)
{
    m_password.setPassword(password);
    m_password.setConfirmation(password);
}

int NodeUserEditor::beginAdd()
{
    m_editedName.clear();
    m_groups = 0;
    m_state = Idle;
    // After this refusal the state is Idle, so a commit would only be answered with 1.
    if (m_editor.userCount() > MaximumUsers - 1)
        return 1;
    m_name.setUsername(QString());
    m_password.clear();
    m_groups = Status | Control;
    m_editable = Control | Admin;
    if (m_editor.userCount() == 0) {
        // The first account is an administrator.
        m_groups |= Admin;
        m_editable &= ~Admin;
    }
    m_state = Adding;
    emit editStarted();
    return 0;
}

void NodeUserEditor::beginEdit(const QString& name)
{
    m_editedName = name;
    m_name.setUsername(name);
    m_password.clear();
    m_groups = withImplications(m_editor.userGroups(name));
    // Only the highest group held and those above it can be toggled, because the lower ones are
    // implied: 0x3 leaves Control and Admin free.
    if (m_groups & Admin)
        m_editable = Admin;
    else if (m_groups & Control)
        m_editable = Control | Admin;
    else
        m_editable = Status | Control | Admin;
    // Users cannot change their own Admin bit. updateEditable() merely carries that bit over, so
    // the lock lasts for the whole edit.
    if (m_editor.isLoggedInAs(name))
        m_editable &= ~Admin;
    m_state = Editing;
    emit editStarted();
}

void NodeUserEditor::beginGuestEdit()
{
    m_groups = withImplications(m_editor.guestGroups());
    // Admin is never offered for guests, and updateEditable() cannot bring it in later.
    m_editable = ((m_groups & Admin) ? 0 : Control) | ((m_groups & Control) ? 0 : Status);
    m_state = EditingGuest;
    emit editStarted();
}

void NodeUserEditor::setGroup(std::uint32_t bit, bool on)
{
    // A locked bit is ignored. Switching Admin off from 0x7 leaves 0x3 and frees Control;
    // switching it on from 0x1 gives 0x5, then 0x7, and locks both lower bits.
    if (!(m_editable & bit))
        return;
    if (on)
        m_groups |= bit;
    else
        m_groups &= ~bit;
    m_groups = withImplications(m_groups);
    updateEditable();
}

int NodeUserEditor::removalRefusal(const QString& name) const
{
    const int users = m_editor.userCount();
    // A sole account passes both tests and may go. An only administrator who is also logged in
    // among others gets 2, since this test comes first.
    if (m_editor.isAdmin(name) && m_editor.adminCount() == 1 && users > 1)
        return 2;
    if (m_editor.isLoggedInAs(name) && users > 1)
        return 3;
    return 0;
}

int NodeUserEditor::removeAsync(const QString& name, QObject* context, std::function<void(int)> done)
{
    // A refusal is only returned; done is not called for it.
    if (const int refusal = removalRefusal(name))
        return refusal;
    m_editor.controller().deleteUserAsync(m_editor.nodeKey(), name, context, std::move(done));
    return 0;
}

void NodeUserEditor::commitAsync(QObject* context, std::function<void(int)> done)
{
    const QString entered = m_name.text();
    const bool typedPassword = m_password.flags().testFlag(PasswordEditValidator::NotEmpty);
    // An edit with an empty password field leaves the password unchanged, so the rule applies only
    // to a typed one.
    const bool needsPassword = m_state == Adding || (m_state == Editing && typedPassword);
    if (needsPassword && !PasswordEditValidator::DefaultDelegate().meetsRequirements(m_password.password())) {
        QMetaObject::invokeMethod(
            context, [done] { done(NodeController::WeakPassword); }, Qt::QueuedConnection);
        return;
    }
    const QPointer<NodeUserEditor> self(this);
    const State state = m_state;
    // The editor may be gone when the answer comes, hence the QPointer. cancel() runs before done,
    // so done finds the state Idle and can begin another edit without losing it.
    auto finished = [self, state, done = std::move(done)](int result) {
        // Only the edit that was sent ends; one started meanwhile stays.
        if (self && result == 0 && self->m_state == state)
            self->cancel();
        done(result);
    };
    NodeController& nodes = m_editor.controller();
    LoginDigest digest = m_password.digest(nodes.loginConstants());
    switch (m_state) {
    case EditingGuest:
        nodes.setAccountGroupsAsync(m_editor.nodeKey(), m_groups, context, std::move(finished));
        break;
    case Editing:
        // An empty optional stands for an unchanged name or password.
        nodes.modifyUserAsync(m_editor.nodeKey(), m_editedName,
                              entered == m_editedName ? std::nullopt : std::optional(entered), m_groups,
                              typedPassword ? std::optional(digest) : std::nullopt, context, std::move(finished));
        break;
    case Adding:
        nodes.addUserAsync(m_editor.nodeKey(), entered, m_groups, digest, context, std::move(finished));
        break;
    case Idle:
        QMetaObject::invokeMethod(
            context, [finished = std::move(finished)] { finished(1); }, Qt::QueuedConnection);
        break;
    }
    // Every path that computed the digest reaches this line; the weak password return comes before
    // it exists.
    wipeDigest(digest);
}

void NodeUserEditor::cancel()
{
    m_editedName.clear();
    m_groups = 0;
    m_editable = 0;
    m_state = Idle;
    m_password.clear();
}
