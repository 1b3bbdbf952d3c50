/*
 * Lists the project's direct-connection addresses and edits them through undo commands. The dialog
 * hands an accepted address to add(), and the list's delete action leads to removeSelected(); both
 * push a command and leave the view alone. The page catches up through the model's signals, which
 * run refresh(), so a change made by undo or from elsewhere shows up in the same way.
 */
#include "helpers/find_device_page.h"

#include "appengine/services/undo_framework.h"
#include "commands/add_direct_connect_address_command.h"
#include "commands/remove_direct_connect_address_command.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "models/direct_connect_addresses_model.h"
#include "pellin_widgets/input/host_validators.h"
#include "style/object_view_widget.h"
#include "style/overlay_host_widget.h"
#include "style/vesko_header_label.h"
#include "style/vesko_item_delegate.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

FindDevicePage::AddressInputDialog::AddressInputDialog(QWidget* host) : ValidatedInputDialog(host) {}

FindDevicePage::AddressInputDialog* FindDevicePage::AddressInputDialog::over(
    QWidget* page, QWidget* fallback, QObject* receiver, std::function<void(const QString& address)> taken)
{
    QWidget* host = overlayHostWidget(page);
    auto* dialog = new AddressInputDialog(host ? host : fallback);
    dialog->setRegularExpression(Validators::hostWithPortRegularExpression());
    dialog->hide();
    // The receiver is the connection's context: once it is destroyed the callback is no longer
    // called, so it may capture the receiver.
    QObject::connect(dialog, &VeskoOverlayDialog::finished, receiver,
                     [taken = std::move(taken)](const QVariant& result) {
                         // An invalid result carries no address, and nothing is handed on.
                         if (result.isValid())
                             taken(result.toString());
                     });
    return dialog;
}

void FindDevicePage::AddressInputDialog::ask()
{
    show();
    raise();
    edit()->setFocus();
}

QString FindDevicePage::AddressInputDialog::titleText() const
{
    // The class has no Q_OBJECT of its own, so its texts name their translation context outright.
    // The same context string has to be kept in all of them for the translations to be found.
    return QCoreApplication::translate("ValidatedInputDialog", "Enter the address of your device");
}

QString FindDevicePage::AddressInputDialog::subtitleText() const
{
    return QCoreApplication::translate("ValidatedInputDialog",
                                       "The address can be an IP address or hostname, with an optional port.");
}

QString FindDevicePage::AddressInputDialog::labelText() const
{
    return QCoreApplication::translate("ValidatedInputDialog", "Address");
}

QString FindDevicePage::AddressInputDialog::invalidText() const
{
    return QCoreApplication::translate("ValidatedInputDialog", "The IP address or hostname is not valid.");
}

QString FindDevicePage::AddressInputDialog::invalidTextFor(const QString& text) const
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || !Validators::hostRegularExpression().match(text.left(colon)).hasMatch())
        return invalidText();
    return QCoreApplication::translate("ValidatedInputDialog",
                                       "The port \u201c%1\u201d is not valid: a port is a whole number from 1 to "
                                       "65535.")
        .arg(text.mid(colon + 1));
}

QString FindDevicePage::AddressInputDialog::placeholderText() const
{
    return QCoreApplication::translate("ValidatedInputDialog", "IP/Hostname(:Port)");
}

// The base receives an undo manager made for the same framework that add() and removeSelected()
// push to. The dialog's callback captures the page while it is still being built, which works
// because it runs only when the dialog finishes.
FindDevicePage::FindDevicePage(HelperWidget& helper, DirectConnectAddressesModel& addresses, UndoFramework& undo)
    : HelperPage(std::make_unique<HelperUndoManager>(undo), helper),
      m_addresses(addresses),
      m_undo(undo),
      m_header(new VeskoHeaderLabel(this)),
      m_proxy(new QSortFilterProxyModel(this)),
      m_list(ObjectViewWidget::create(nullptr, this)),
      m_dialog(AddressInputDialog::over(this, this, this, [this](const QString& address) { add(address); }))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    m_proxy->setSourceModel(&m_addresses);
    m_proxy->setSortRole(DirectConnectAddressesModel::AddressRole);
    // The proxy sorts by address and keeps doing so as rows arrive, so a new address appears in
    // its sorted place and not at the end.
    m_proxy->sort(0);
    m_list->setModel(m_proxy);
    auto* delegate = new VeskoItemDelegate(this);
    delegate->titleRole = DirectConnectAddressesModel::AddressRole;
    m_list->setItemDelegate(delegate);
    m_list->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->action(ObjectViewWidget::DeleteAction)->setVisible(true);

    connect(&m_addresses, &QAbstractItemModel::rowsInserted, this, &FindDevicePage::refresh);
    connect(&m_addresses, &QAbstractItemModel::rowsRemoved, this, &FindDevicePage::refresh);
    connect(&m_addresses, &QAbstractItemModel::modelReset, this, &FindDevicePage::refresh);
    // A view gets a new selection model when its model is set, so this has to follow setModel()
    // above. Setting another model later would need this connection made again.
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FindDevicePage::refresh);
    connect(m_list, &ObjectViewWidget::addNewItem, this, &FindDevicePage::addAddress);
    // The indexes passed along are ignored; removeSelected() reads the selection itself.
    connect(m_list, &ObjectViewWidget::deleteItems, this, [this](const QModelIndexList&) { removeSelected(); });
    retranslate();
}

FindDevicePage::~FindDevicePage()
{
    // The page's base goes after this part of the page: its undo manager
    // may still change the addresses, and the list (with its selection)
    // goes with it, neither of which may call back into a page half gone.
    disconnect(&m_addresses, nullptr, this, nullptr);
    disconnect(m_list->view()->selectionModel(), nullptr, this, nullptr);
}

void FindDevicePage::retranslate()
{
    m_header->setTitle(tr("Find a device"));
    m_list->view()->setAccessibleName(tr("Addresses to look for devices at"));
    if (undoManager())
        undoManager()->text = tr("Edit direct connection addresses");
    // The subtitle is translated text as well, and refresh() is where it is set.
    refresh();
}

// Works out the subtitle and the delete action's state afresh from the model and the selection, so
// it can serve every signal connected to it.
void FindDevicePage::refresh()
{
    const QString product = QStringLiteral("Kivorra");
    m_header->setSubtitle(m_addresses.rowCount() > 0
                              ? tr("%1 will continue to look for devices at these addresses while the project is open.")
                                    .arg(product)
                              : tr("Add an address at which %1 should look for devices.").arg(product));
    m_list->action(ObjectViewWidget::DeleteAction)->setEnabled(m_list->view()->selectionModel()->hasSelection());
}

void FindDevicePage::addAddress()
{
    m_dialog->ask();
}

// The outcome goes back to the caller; the dialog's callback drops it, so a refused address just
// leaves the list as it was.
bool FindDevicePage::add(const QString& address)
{
    return m_undo.push(new AddDirectConnectAddressCommand(address));
}

void FindDevicePage::removeSelected()
{
    const QModelIndexList selected = m_list->view()->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // The list allows a single selection, so the first index is enough. The address is read by
    // role through the sorted proxy, which needs no mapping to a source row, and is held as text
    // because removing the row invalidates the index.
    const QString address = selected.front().data(DirectConnectAddressesModel::AddressRole).toString();
    m_undo.push(new RemoveDirectConnectAddressCommand(address));
}
