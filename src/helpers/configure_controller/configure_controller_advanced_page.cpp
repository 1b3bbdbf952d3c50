/*
 * Shows the watchdog flag and the log level of the pending controller settings and writes the
 * user's changes back into them. loadFields() fills the widgets from pending(), and the two signal
 * handlers change pending() and report it through edited(). The level list is rebuilt both on
 * loading and on a language change, so fillLevels() has to carry the selection over.
 */
#include "helpers/configure_controller/configure_controller_advanced_page.h"

#include "controller_messages/controller_settings.h"
#include "node_network/node_editor.h"
#include "style/information_popup_button.h"
#include "style/switch_control.h"
#include "style/vesko_title_label.h"
#include "text_utils/text_utils.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The returned layout has no parent yet; the caller's addLayout() takes ownership. The trailing
// stretch keeps the information button right beside its label.
QHBoxLayout* row(QWidget* label, QWidget* information)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(information);
    layout->addStretch(1);
    return layout;
}

} // namespace

ConfigureControllerAdvancedPage::ConfigureControllerAdvancedPage(HelperWidget& helper, NodeEditor& editor)
    : ControllerSettingsEditPage(helper, editor)
    , m_title(new VeskoTitleLabel(this))
    , m_question(new QLabel(this))
    , m_watchdogInformation(new InformationPopupButton(this))
    , m_switch(new SwitchControl(this))
    , m_levelLabel(new QLabel(this))
    , m_levelInformation(new InformationPopupButton(this))
    , m_levels(new QComboBox(this))
{
    m_switch->setCheckable(true);
    m_switch->setObjectName(QStringLiteral("watchdogSwitch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addLayout(row(m_question, m_watchdogInformation));
    layout->addWidget(m_switch);
    layout->addItem(createSpacer());
    layout->addLayout(row(m_levelLabel, m_levelInformation));
    layout->addWidget(m_levels);
    // The question names the field under it: Alt with its letter goes there.
    m_levelLabel->setBuddy(m_levels);
    addErrorLabel();
    layout->addStretch(1);
    setFocusProxy(m_switch);
    // Only the watchdog bit is touched, so other flags in the pending settings survive the edit.
    connect(m_switch, &SwitchControl::toggled, this, [this](bool on) {
        if (on)
            pending().flags |= ControllerSettings::HardwareWatchdog;
        else
            pending().flags &= ~ControllerSettings::HardwareWatchdog;
        edited();
    });
    // activated fires only on a choice by the user, so rebuilding the list or selecting in code
    // never counts as an edit. The level is read from the item's data, not its index, because an
    // extra entry for an unnamed level has a number that differs from its position.
    connect(m_levels, &QComboBox::activated, this, [this](int index) {
        pending().logLevel = static_cast<std::uint8_t>(m_levels->itemData(index).toUInt());
        edited();
    });
    connect(&editor, &NodeWatcher::nodeKeyChanged, this, &ConfigureControllerAdvancedPage::retranslate);
    // Nothing is loaded yet, so -1 asks for the named levels alone.
    fillLevels(-1);
    retranslate();
}

// Rebuilds the list with the named levels 0 to 5 and, if unknownLevel is 6 or more, one further
// entry showing that number. With 9 the list has seven entries and the last, at index 6, carries 9
// as its data. Any value below 6, -1 included, adds nothing.
void ConfigureControllerAdvancedPage::fillLevels(int unknownLevel)
{
    const QSignalBlocker blocker(m_levels);
    // Must be read before clear(), which discards the items and their data.
    const QVariant current = m_levels->currentData();
    m_levels->clear();
    for (int level = 0; level < LevelCount; ++level)
        m_levels->addItem(TextUtils::logLevelName(std::uint32_t(level)), level);
    // A level this program has no name for is still the controller's.
    if (unknownLevel >= LevelCount)
        m_levels->addItem(QString::number(unknownLevel), unknownLevel);
    // When the earlier value is not in the new list, findData() gives -1 and the box shows no
    // selection.
    m_levels->setCurrentIndex(m_levels->findData(current));
}

void ConfigureControllerAdvancedPage::retranslate()
{
    const QString type = editor().typeName();
    m_title->setText(tr("Advanced settings"));
    m_question->setText(tr("Do you want to enable the watchdog on the %1?").arg(type));
    m_watchdogInformation->setInformation(
        tr("The hardware watchdog will reset the %1 automatically in case of a software crash as a result of either a "
           "bug or a random electromagnetic event such as a power brown-out or spike, nearby lightning strike or "
           "static discharge.")
            .arg(type)
        + QLatin1Char('\n') + tr("You are advised to only disable the watchdog to troubleshoot a problem."));
    m_levelLabel->setText(tr("Set the log level"));
    m_levelInformation->setInformation(
        tr("For the best performance, set the log level to Normal once commissioning is complete."));
    // The selected level is passed on so that an unnamed one, such as 9, gets its entry again and
    // stays selected after the rebuild. An empty selection becomes -1.
    const int shown = m_levels->currentData().isValid() ? m_levels->currentData().toInt() : -1;
    fillLevels(shown);
    setFinishButtonText(tr("Commit"));
}

void ConfigureControllerAdvancedPage::loadFields()
{
    const ControllerSettings& settings = pending();
    // The list has to contain the controller's level before it can be selected below, even one
    // without a name.
    fillLevels(settings.logLevel);
    // Without this, showing the loaded flag would run the toggled handler and report an edit the
    // user never made.
    const QSignalBlocker switchBlocker(m_switch);
    const QSignalBlocker levelBlocker(m_levels);
    m_switch->setChecked(settings.flags & ControllerSettings::HardwareWatchdog);
    m_levels->setCurrentIndex(m_levels->findData(int(settings.logLevel)));
}
