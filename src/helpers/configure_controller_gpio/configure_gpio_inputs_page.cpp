/*
 * Loads the controller's input records into one editor widget per input, compares the two to
 * decide whether Commit is offered, and turns the edited values into one undoable command. Stored
 * and edited settings use the same flat array, three entries per input, so they can be compared
 * directly. The controller is looked up afresh for each comparison, so the page holds no copy of
 * the stored values that could go stale.
 */
#include "helpers/configure_controller_gpio/configure_gpio_inputs_page.h"

#include "appengine/flavours/flavour_definition.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "helpers/configure_controller_gpio/configure_gpio_input_widget.h"
#include "helpers/helper_widget.h"
#include "model/output/controller.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The settings array is filled with three entries for each of these inputs, six in all, so this
// count must match the size the command's InputSettings has.
constexpr unsigned configuredInputs = 2;

// The controller's records of its first two inputs; none without controller 0.
std::optional<ConfigureGpioInputPortsCommand::InputSettings> storedSettings()
{
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller)
        return std::nullopt;
    ConfigureGpioInputPortsCommand::InputSettings settings{};
    for (unsigned input = 0; input < configuredInputs; ++input) {
        const GpioInputConfig config = controller->getGpioInput(int(input));
        // Type, low and high sit side by side: input 0 uses entries 0 to 2, input 1 entries 3 to
        // 5. onActivated() and editedSettings() depend on the same order.
        settings[input * 3] = config.type;
        settings[input * 3 + 1] = config.low;
        settings[input * 3 + 2] = config.high;
    }
    return settings;
}

// Clamps before narrowing, so a value outside a byte cannot wrap round: 256 would become 0, but
// gives 255. The highest threshold the editor offers, 24.0 V, is 240 and fits.
std::uint8_t byteOf(int value)
{
    return std::uint8_t(std::clamp(value, 0, 255));
}

} // namespace

ConfigureGpioInputsPage::ConfigureGpioInputsPage(HelperWidget& helper, const GpioProperties& gpio, UndoFramework& undo,
                                                 const CommandServices& commands)
    : HelperPage(helper)
    , m_undo(undo)
    , m_commands(commands)
{
    setObjectName(QStringLiteral("configureGpioInputsPage"));
    m_header = new VeskoTitleLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    for (unsigned input = 0; input < configuredInputs; ++input) {
        auto* widget = new ConfigureGpioInputWidget(input, gpio, this);
        connect(widget, &ConfigureGpioInputWidget::valuesChanged, this, &HelperPage::validityChanged);
        if (input > 0)
            layout->addItem(createSpacer());
        layout->addWidget(widget);
        // The position in this list is the input number that loading and reading back use as their
        // index.
        m_inputs.push_back(widget);
    }
    layout->addStretch(1);
    setFocusProxy(m_inputs.front());
    retranslate();
}

void ConfigureGpioInputsPage::retranslate()
{
    m_header->setText(tr("Configure the inputs of the %1").arg(VeskoIdentity::controllerName));
    setFinishButtonText(tr("Commit"));
}

void ConfigureGpioInputsPage::onActivated()
{
    const auto stored = storedSettings();
    if (!stored)
        return;
    for (unsigned input = 0; input < configuredInputs; ++input) {
        ConfigureGpioInputWidget& widget = *m_inputs[input];
        widget.setKind((*stored)[input * 3]);
        widget.setLow((*stored)[input * 3 + 1]);
        widget.setHigh((*stored)[input * 3 + 2]);
    }
    // The setters emit nothing, so the page announces its new state once, after all inputs are
    // loaded.
    emit validityChanged();
}

// Changing a value and then changing it back makes the page incomplete again, as the contents are
// compared and no modified flag is kept. A missing controller also leaves it incomplete.
bool ConfigureGpioInputsPage::isComplete() const
{
    const auto stored = storedSettings();
    return stored && *stored != editedSettings();
}

// Only Finish commits; the other reasons leave at once and push nothing. When commit() returns
// false the page stays open with the edited values.
bool ConfigureGpioInputsPage::canLeave(HelperLeaveReason reason)
{
    return reason != HelperLeaveReason::Finish || commit();
}

bool ConfigureGpioInputsPage::commit()
{
    // The command itself refuses a kind above contact closure, a threshold
    // above 24.0 V and settings the controller has already.
    auto command = std::make_unique<ConfigureGpioInputPortsCommand>(editedSettings(), m_commands);
    if (!command->isValid())
        return false;
    return m_undo.push(command);
}

ConfigureGpioInputPortsCommand::InputSettings ConfigureGpioInputsPage::editedSettings() const
{
    ConfigureGpioInputPortsCommand::InputSettings settings{};
    for (unsigned input = 0; input < configuredInputs; ++input) {
        const ConfigureGpioInputWidget& widget = *m_inputs[input];
        settings[input * 3] = byteOf(widget.kind());
        settings[input * 3 + 1] = byteOf(widget.low());
        settings[input * 3 + 2] = byteOf(widget.high());
    }
    return settings;
}
