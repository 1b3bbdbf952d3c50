#include "helpers/configure_outputs/configure_output_properties_helper_page.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "commands/set_dmx_mirrored_command.h"
#include "helpers/configure_outputs/configure_outputs_property_widget.h"
#include "helpers/helper_choice.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "pellin_core/network.h"
#include "pellin_widgets/input/ip_configuration_widget.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "property_models/configure_outputs_property_model.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using Property = ConfigureOutputsPropertyModel::Property;

// Rows of the address form.
constexpr int AddressRow = 2;
constexpr int MaskRow = 4;

} // namespace

ConfigureOutputPropertiesHelperPage::ConfigureOutputPropertiesHelperPage(HelperWidget& helper, UndoFramework& undo,
                                                                         ConfigureOutputsPropertyModel& model,
                                                                         PatchCache& patches)
    : HelperPage(std::make_unique<HelperUndoManager>(undo), helper), m_model(model), m_patches(patches)
{
    setObjectName(QStringLiteral("outputPropertiesPage"));
    m_widget = new ConfigureOutputsPropertyWidget(model, [this] { return confirmMirroring(); });
    m_scrollArea = new SemiScrollArea(Qt::Vertical, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);
    retranslate();
}

ConfigureOutputPropertiesHelperPage::~ConfigureOutputPropertiesHelperPage() = default;

void ConfigureOutputPropertiesHelperPage::setProtocol(OutputDriverType protocol)
{
    // Shown on the helper's page only: the model's output type is what the
    // user chose on the controller's page, and stays so.
    m_widget->showProtocol(unsigned(protocol));
    retranslate();
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void ConfigureOutputPropertiesHelperPage::retranslate()
{
    undoManager()->text = tr("Configure advanced output settings");
    setFinishButtonText(tr("Commit"));
    m_widget->retranslate();
}

bool ConfigureOutputPropertiesHelperPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Cancel:
        return !undoManager()->canUndo() || confirmDiscardChanges();
    case HelperLeaveReason::Finish: {
        const unsigned problems = m_model.value(Property::IpProblems).toUInt();
        if (problems == 0)
            return true;
        showNotice(tr("The settings are not valid."), problemText(problems), tr("Ok"));
        focusProblem(problems);
        return false;
    }
    default:
        return false;
    }
}

QString ConfigureOutputPropertiesHelperPage::problemText(unsigned problems)
{
    switch (problems) {
    case Network::AddressIsZero: return tr("The eDMX IP address is invalid.");
    case Network::AddressIsLoopback: return tr("The eDMX IP address is a loopback address.");
    case Network::BadNetmask: return tr("The eDMX subnet mask is invalid.");
    case Network::AddressIsNetwork: return tr("The eDMX IP address is a local address.");
    case Network::AddressIsBroadcast: return tr("The eDMX IP address is a broadcast address.");
    default: return {};
    }
}

void ConfigureOutputPropertiesHelperPage::focusProblem(unsigned problems)
{
    switch (problems) {
    case Network::AddressIsZero:
    case Network::AddressIsLoopback:
    case Network::AddressIsNetwork:
    case Network::AddressIsBroadcast: m_widget->ipConfiguration()->focusField(AddressRow); break;
    case Network::BadNetmask: m_widget->ipConfiguration()->focusField(MaskRow); break;
    default: break;
    }
}

bool ConfigureOutputPropertiesHelperPage::confirmMirroring()
{
    const std::int32_t universe = SetDmxMirroredCommand::mirroredOutputUniverse();
    if (universe < 0 || !m_patches.entries().hasEntriesOnUniverse(universe))
        return true;
    const QVariant answer =
        showMessage(tr("Mirroring DMX 1 on DMX 2 will remove the patch from DMX 2"), tr("Are you sure?"),
                    {HelperChoice{tr("Cancel"), QString(), HelperChoiceKind::Reject, false},
                     HelperChoice{tr("Unpatch DMX 2"), QString(), HelperChoiceKind::Destructive, true}});
    return answer.isValid() && answer.toBool();
}
