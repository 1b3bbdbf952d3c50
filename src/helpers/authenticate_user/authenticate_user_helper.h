#pragma once

// "Authenticate": logs in to one controller for the functions reserved to
// logged-in users. One login page; the helper closes itself as soon as the
// controller accepts the user. The login stays with the node table after the
// helper has gone.

#include "helpers/helper_widget.h"

class NodeController;
class NodeKey;
class NodeLoginPage;

class AuthenticateUserHelper : public HelperWidget
{
    Q_OBJECT

public:
    AuthenticateUserHelper(NodeController& nodes, const NodeKey& key, QWidget* parent = nullptr);

    void retranslate() override;

    NodeLoginPage* loginPage() const { return m_page; }

private:
    NodeLoginPage* m_page;
};
