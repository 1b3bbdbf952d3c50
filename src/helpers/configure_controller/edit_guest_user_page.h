#pragma once

// What unauthenticated users of the controller's web interface may do: the
// Status and Control permissions of the guest, sent when the user commits.

#include "helpers/configure_controller/account_edit_page.h"

class VeskoHeaderLabel;

class EditGuestUserPage : public AccountEditPage
{
    Q_OBJECT

public:
    EditGuestUserPage(HelperWidget& helper, NodeUserEditor& editor);

    void retranslate() override;

protected:
    QString refusalText() const override;

private:
    VeskoHeaderLabel* m_header;
};
