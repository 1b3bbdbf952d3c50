#include "helpers/configure_outputs/add_kinet_outputs_from_library_page.h"

#include "appengine/services/undo_framework.h"
#include "commands/create_kinet_power_supplies_command.h"
#include "helpers/configure_outputs/configure_outputs_helper_services.h"
#include "helpers/helper_widget.h"
#include "kinet/kinet_power_supply_library.h"
#include "style/vesko_title_label.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

AddKinetOutputsFromLibraryPage::AddKinetOutputsFromLibraryPage(HelperWidget& helper,
                                                               ConfigureOutputsHelperServices& services)
    : HelperPage(helper)
    , m_services(services)
    , m_title(new VeskoTitleLabel(this))
    , m_typeLabel(new QLabel(this))
    , m_quantityLabel(new QLabel(this))
    , m_sorted(new KinetPowerSupplyLibrarySortProxy(this))
    , m_typeBox(new QComboBox(this))
    , m_quantityBox(new QSpinBox(this))
{
    setObjectName(QStringLiteral("addKinetOutputsFromLibraryPage"));
    m_sorted->setSourceModel(&m_services.library);
    m_sorted->sort(0);
    m_typeBox->setModel(m_sorted);
    m_typeBox->setCurrentIndex(m_sorted->rowCount() > 0 ? 0 : -1);
    m_quantityBox->setRange(1, 100);
    for (QLabel* label : {m_typeLabel, m_quantityLabel})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_typeLabel, 0, 0);
    grid->addWidget(m_typeBox, 0, 1);
    grid->addWidget(m_quantityLabel, 1, 0);
    grid->addWidget(m_quantityBox, 1, 1);
    // Each caption names the field beside it: Alt with its letter goes there.
    m_typeLabel->setBuddy(m_typeBox);
    m_quantityLabel->setBuddy(m_quantityBox);
    layout->addLayout(grid);
    layout->addStretch(1);
    setFocusProxy(m_typeBox);
    retranslate();
}

void AddKinetOutputsFromLibraryPage::retranslate()
{
    m_title->setText(tr("Add KiNET power supplies from the library"));
    setFinishButtonText(tr("Add"));
    m_typeLabel->setText(tr("Type"));
    m_quantityLabel->setText(tr("Quantity"));
}

void AddKinetOutputsFromLibraryPage::onActivated()
{
    const QSignalBlocker blocker(m_quantityBox);
    m_quantityBox->setValue(m_quantityBox->minimum());
}

bool AddKinetOutputsFromLibraryPage::add()
{
    const int row = m_typeBox->currentIndex();
    if (row < 0)
        return false;
    const QModelIndex index = m_sorted->index(row, 0);
    CreateKinetPowerSuppliesCommand::Description description;
    description.modelName = index.data(KinetPowerSupplyLibrary::NameRole).toString();
    description.portCount = index.data(KinetPowerSupplyLibrary::PortCountRole).toUInt();
    description.protocolVersion = std::uint8_t(index.data(KinetPowerSupplyLibrary::ProtocolVersionRole).toUInt());
    description.chromasic = index.data(KinetPowerSupplyLibrary::ChromasicRole).toBool();
    auto command = std::make_unique<CreateKinetPowerSuppliesCommand>(
        description, std::uint32_t(m_quantityBox->value()), m_services.commands, m_services.messages);
    return m_services.undo.push(command);
}
