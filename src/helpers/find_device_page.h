#pragma once

// "Find a device": the project's direct-connection addresses, where the
// program looks for controllers and devices that discovery does not find
// (another subnet, a routed network, a host name). Add asks for an address
// in a validated dialog (an IPv4 address or a host name of two or more
// labels, with an optional port 1 to 65535); Remove takes the selected one.
// Each add and remove is an undo command; the page's edits become one undo
// step, "Edit direct connection addresses", when the page is left forward.

#include "helpers/helper_page.h"
#include "style/validated_input_dialog.h"

class DirectConnectAddressesModel;
#include <functional>

class ObjectViewWidget;
class QSortFilterProxyModel;
class UndoFramework;
class VeskoHeaderLabel;

class FindDevicePage : public HelperPage
{
    Q_OBJECT

public:
    // The address input: the dialog texts of the find page.
    class AddressInputDialog : public ValidatedInputDialog
    {
    public:
        explicit AddressInputDialog(QWidget* host);

        // One kept for a page's find card: made hidden over the overlay host
        // of `page` (`fallback` where the page has none), taking a host name
        // or address with a port, handing each accepted address to `taken`
        // while `receiver` lives.
        static AddressInputDialog* over(QWidget* page, QWidget* fallback, QObject* receiver,
                                        std::function<void(const QString& address)> taken);
        // Shown in front with the focus in its field.
        void ask();

        QString titleText() const override;
        QString subtitleText() const override;
        QString labelText() const override;
        QString invalidText() const override;
        // A port out of range is named as the port, not as the address.
        QString invalidTextFor(const QString& text) const override;
        QString placeholderText() const override;
    };

    FindDevicePage(HelperWidget& helper, DirectConnectAddressesModel& addresses, UndoFramework& undo);
    ~FindDevicePage() override;

    void retranslate() override;

    // Opens the address dialog; its result is added when it is accepted.
    void addAddress();
    void removeSelected();
    // Pushes the add command; false when it is not valid (a duplicate or a
    // text the grammar refuses).
    bool add(const QString& address);

    ObjectViewWidget* list() const { return m_list; }
    AddressInputDialog* dialog() const { return m_dialog; }
    VeskoHeaderLabel* header() const { return m_header; }

private:
    void refresh();

    DirectConnectAddressesModel& m_addresses;
    UndoFramework& m_undo;
    VeskoHeaderLabel* m_header;
    QSortFilterProxyModel* m_proxy;
    ObjectViewWidget* m_list;
    AddressInputDialog* m_dialog;
};
