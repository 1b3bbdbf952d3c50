#include "helpers/configure_outputs/kinet_outputs_delegate.h"

#include "models/kinet_power_supply_model.h"
#include "pellin_core/network.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "style/card_style.h"

#include <QHostAddress>
#include <QModelIndex>
#include <QStyleOptionViewItem>

KinetOutputsDelegate::KinetOutputsDelegate(const KinetPowerSupplyModel& supplies, QObject* parent)
    : AbstractVeskoItemDelegate(parent)
    , m_supplies(supplies)
{
    cardTemplate.layout = CardStyle::Medium;
    cardTemplate.flags |= CardStyle::HasSubtitle;
}

void KinetOutputsDelegate::decorateCard(CardStyle& card, const QModelIndex& index) const
{
    card.flags |= CardStyle::HasSubtitle;
    const QModelIndex address = index.siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn);
    // 0.0.0.0 would read as an address: a supply added from the library has
    // none until the user types one.
    card.title = address.data(Qt::EditRole).toUInt() == 0 ? tr("No IP address") : address.data().toString();
    card.subtitle = index.siblingAtColumn(KinetPowerSupplyModel::TypeColumn).data().toString();
    if (!index.data(KinetPowerSupplyModel::ReachWarningRole).toString().isEmpty()) {
        card.flags |= CardStyle::HasAlertDot;
        card.subtitle = tr("%1 - cannot be reached from this computer").arg(card.subtitle);
    }
}

QWidget* KinetOutputsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    auto* editor = new IPAddressEdit(parent);
    editor->setObjectName(QStringLiteral("kinetAddressEditor"));
    editor->setFrame(false);
    editor->setFont(option.font);
    // Said while it is typed: the click on Commit that stores the address
    // also closes the editor, and would take a reason given then with it.
    const KinetPowerSupplyModel* supplies = &m_supplies;
    connect(editor, &IPAddressEdit::addressEdited, editor, [editor, supplies] {
        const std::uint32_t address = editor->address();
        const QString unreachable = supplies->reachWarning(address);
        if (address != 0 && Network::getHostId(address) == 0)
            showRefusalTip(*editor, tr("%1 cannot be the address of a power supply: the address must have a "
                                       "non-zero host ID.")
                                        .arg(QHostAddress(address).toString()));
        else if (!unreachable.isEmpty())
            // Taken all the same: said where the user types it.
            showRefusalTip(*editor, unreachable);
        else
            // Typed on, the address is put right: the reason goes with it.
            withdrawRefusalTip(*editor);
    });
    return editor;
}

void KinetOutputsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* address = qobject_cast<IPAddressEdit*>(editor))
        address->setAddress(
            index.siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn).data(Qt::EditRole).toUInt());
}

void KinetOutputsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* address = qobject_cast<IPAddressEdit*>(editor)) {
        // The view commits before the editor has lost its focus: a part cut
        // short goes back first, so the cut-short address is never stored.
        address->finishEditing();
        model->setData(index.siblingAtColumn(KinetPowerSupplyModel::IpAddressColumn), address->address(),
                       Qt::EditRole);
    }
}
