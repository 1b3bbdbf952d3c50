/*
 * Edits the editor's pending copy of the station's display settings and sends it on Commit.
 * onActivated() begins the edit and loads the controls, whose handlers then write each change into
 * the pending copy and call edited(). Leaving goes through canLeave(): Back and Cancel drop the
 * copy, while Forward and Finish start commit() and are refused until the station has answered.
 * m_committing and m_committed carry that state from one call to the next, so that the user's move
 * can be taken up again after a success.
 */
#include "helpers/configure_remote_device/configure_station_display_page.h"

#include "controller_messages/display_settings.h"
#include "helpers/helper_widget.h"
#include "model/stations/touch_enumerations.h"
#include "node_network/remote_device_editor.h"
#include "pellin_widgets/input/pellin_slider.h"
#include "style/future_variant.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The sliders cannot reach 0, so a brightness of 0 reported by a station is loaded as 1.
constexpr int MinimumBrightness = 1;
constexpr int MaximumBrightness = 255;

PellinSlider* brightnessSlider(QWidget* parent)
{
    auto* slider = new PellinSlider(parent);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(MinimumBrightness, MaximumBrightness);
    slider->setMinimumWidth(ConfigureStationDisplayPage::MinimumSliderWidth);
    return slider;
}

QSpinBox* timeoutBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, MaxDisplayTimeoutMinutes);
    return box;
}

} // namespace

ConfigureStationDisplayPage::ConfigureStationDisplayPage(HelperWidget& helper, RemoteDeviceEditor& editor)
    : HelperPage(helper)
    , m_editor(editor)
    , m_title(new VeskoTitleLabel(this))
    , m_orientationLabel(new QLabel(this))
    , m_orientation(new VeskoSegmentedControl(this))
    , m_normalLabel(new QLabel(this))
    , m_normal(brightnessSlider(this))
    , m_inactiveTimeoutLabel(new QLabel(this))
    , m_inactiveTimeout(timeoutBox(this))
    , m_inactiveLabel(new QLabel(this))
    , m_inactive(brightnessSlider(this))
    , m_offTimeoutLabel(new QLabel(this))
    , m_offTimeout(timeoutBox(this))
{
    setObjectName(QStringLiteral("configureStationDisplayPage"));
    // The segments are told apart by their data; retranslate() looks them up by it to set their
    // texts, so they must be added before it runs.
    m_orientation->addSegment(QString(), QVariant::fromValue(Touch::Orientation::Landscape));
    m_orientation->addSegment(QString(), QVariant::fromValue(Touch::Orientation::Portrait));
    buildControls();
    // Connected only after the sliders and boxes have their ranges: setting a range can move a
    // value, and that must not reach the pending settings.
    connectControls();
    retranslate();
}

ConfigureStationDisplayPage::~ConfigureStationDisplayPage() = default;

void ConfigureStationDisplayPage::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QWidget*, Qt::Alignment> rows[] = {
        {m_title, {}},
        {m_orientationLabel, {}},
        {m_orientation, Qt::AlignLeft},
        {m_normalLabel, {}},
        {m_normal, Qt::AlignLeft},
        {m_inactiveTimeoutLabel, {}},
        {m_inactiveTimeout, Qt::AlignLeft},
        {m_inactiveLabel, {}},
        {m_inactive, Qt::AlignLeft},
        {m_offTimeoutLabel, {}},
        {m_offTimeout, Qt::AlignLeft},
    };
    for (const auto& [widget, alignment] : rows) {
        if (widget != m_title)
            layout->addItem(createSpacer());
        layout->addWidget(widget, 0, alignment);
    }
    layout->addStretch(1);
    // Each caption names the control under it: Alt with its letter goes there.
    const std::pair<QLabel*, QWidget*> captions[] = {{m_orientationLabel, m_orientation},
                                                     {m_normalLabel, m_normal},
                                                     {m_inactiveTimeoutLabel, m_inactiveTimeout},
                                                     {m_inactiveLabel, m_inactive},
                                                     {m_offTimeoutLabel, m_offTimeout}};
    for (const auto& [caption, field] : captions)
        caption->setBuddy(field);
    setFocusProxy(m_orientation);
}

void ConfigureStationDisplayPage::connectControls()
{
    // The order matters: each slider first moves the other, then writes its
    // own value, so the pending copy never holds an idle brightness above the
    // normal one.
    connect(m_normal, &QSlider::valueChanged, this, [this](int value) {
        // With normal at 200 and idle at 150, dragging normal to 100 sets idle to 100. The idle
        // handler runs inside this call, finds normal already at 100, writes idle 100 and returns;
        // then normal 100 is written. The nested call changes nothing further, so the two handlers
        // do not chase each other.
        m_inactive->setValue(std::min(m_inactive->value(), value));
        m_editor.pendingSettings().normalBrightness = std::uint8_t(value);
        edited();
    });
    connect(m_inactive, &QSlider::valueChanged, this, [this](int value) {
        // The mirror case: with normal at 100, raising idle to 180 lifts normal to 180 and has it
        // written first.
        m_normal->setValue(std::max(m_normal->value(), value));
        m_editor.pendingSettings().inactiveBrightness = std::uint8_t(value);
        edited();
    });
    connect(m_inactiveTimeout, &QSpinBox::valueChanged, this, [this](int value) {
        m_editor.pendingSettings().inactiveTimeoutMinutes = std::uint16_t(value);
        edited();
    });
    connect(m_offTimeout, &QSpinBox::valueChanged, this, [this](int value) {
        m_editor.pendingSettings().offTimeoutMinutes = std::uint16_t(value);
        edited();
    });
    connect(m_orientation, &SegmentedControl::currentIndexChanged, this, [this] {
        const QVariant data = m_orientation->currentData();
        // No segment is selected, so the pending copy keeps the orientation it has.
        if (!data.isValid())
            return;
        m_editor.pendingSettings().orientation = std::uint8_t(data.value<Touch::Orientation>());
        edited();
    });
}

void ConfigureStationDisplayPage::retranslate()
{
    m_title->setText(tr("Configure display"));
    m_orientationLabel->setText(tr("Orientation"));
    m_normalLabel->setText(tr("Normal Screen Brightness"));
    m_inactiveTimeoutLabel->setText(tr("Inactive Timeout"));
    m_inactiveLabel->setText(tr("Inactive Screen Brightness"));
    m_offTimeoutLabel->setText(tr("Off Timeout"));
    for (QSpinBox* box : {m_inactiveTimeout, m_offTimeout})
        box->setSuffix(QLatin1Char(' ') + tr("mins"));
    m_orientation->setSegmentText(m_orientation->findData(QVariant::fromValue(Touch::Orientation::Landscape)),
                                  tr("Landscape"));
    m_orientation->setSegmentText(m_orientation->findData(QVariant::fromValue(Touch::Orientation::Portrait)),
                                  tr("Portrait"));
    setFinishButtonText(tr("Commit"));
}

bool ConfigureStationDisplayPage::isComplete() const
{
    // False while a commit is running, so Commit is not offered again before the station has
    // answered.
    return m_editor.isModified() && !m_committing;
}

// The handlers write through a reference to the pending copy, so the page itself has to say that
// isComplete() may now answer differently.
void ConfigureStationDisplayPage::edited()
{
    emit validityChanged();
}

void ConfigureStationDisplayPage::onActivated()
{
    // Cleared on each visit; left over from an earlier commit, it would let canLeave() pass new
    // changes without sending them.
    m_committed = false;
    m_message.reset();
    // Must come before loadControls(), which reads the pending copy and writes to it.
    m_editor.beginEdit();
    loadControls();
    // Controls already at their values emit nothing while loading, so the state of Commit is
    // reported here in any case.
    emit validityChanged();
}

void ConfigureStationDisplayPage::loadControls()
{
    // Through the controls, so that their handlers keep the pending copy in
    // their ranges: a value the station reports outside them is what the
    // controls can show, never sent back as it came.
    const DisplaySettings settings = m_editor.pendingSettings();
    const int segment = m_orientation->findData(QVariant::fromValue(Touch::Orientation(settings.orientation)));
    if (segment >= 0) {
        m_orientation->setCurrentIndex(segment);
    } else if (settings.orientation == std::uint8_t(Touch::Orientation::Unspecified)) {
        // The station leaves it to its theme: no segment until the user picks one.
        m_orientation->setCurrentIndex(-1);
    } else {
        // An orientation without a segment becomes Landscape. Clearing the selection first makes
        // the next line a real change even if Landscape was selected, so the handler runs and
        // writes it.
        m_orientation->setCurrentIndex(-1);
        m_orientation->setCurrentIndex(m_orientation->findData(QVariant::fromValue(Touch::Orientation::Landscape)));
    }
    // Read from the copy, because the handlers change the pending settings on the way. If the
    // controls stand at 200 and 150 and the station reports 50 and 20, this line pulls idle down
    // to 50, and the copy still holds the 20 to set below. A report of normal 50 and idle 90 ends
    // with both at 90.
    m_normal->setValue(settings.normalBrightness);
    m_inactiveTimeout->setValue(settings.inactiveTimeoutMinutes);
    m_inactive->setValue(settings.inactiveBrightness);
    m_offTimeout->setValue(settings.offTimeoutMinutes);
    // A control already at the value emits nothing: write what it shows.
    DisplaySettings& pending = m_editor.pendingSettings();
    // For example, a slider at 1 given 0 stays at 1 and emits nothing, and the pending copy would
    // keep the 0.
    pending.normalBrightness = std::uint8_t(m_normal->value());
    pending.inactiveBrightness = std::uint8_t(m_inactive->value());
    pending.inactiveTimeoutMinutes = std::uint16_t(m_inactiveTimeout->value());
    pending.offTimeoutMinutes = std::uint16_t(m_offTimeout->value());
}

bool ConfigureStationDisplayPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        m_editor.cancelEdit();
        return true;
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Finish: break;
    default: return false;
    }
    // The station has taken the settings, so the move that was refused earlier may now go through.
    if (m_committed)
        return true;
    // Nothing was changed: the edit is closed and the page left without sending anything.
    if (!m_editor.isModified()) {
        m_editor.cancelEdit();
        return true;
    }
    // A further request during a running commit is refused as well, but sends nothing new.
    if (!m_committing)
        commit(reason);
    return false;
}

void ConfigureStationDisplayPage::commit(HelperLeaveReason reason)
{
    // Set before the sending starts, so that canLeave() and isComplete() already see a commit
    // under way.
    m_committing = true;
    emit validityChanged();
    m_editor.commit(this, [this, reason](bool taken) {
        m_committing = false;
        emit validityChanged();
        if (!taken) {
            // The old message goes before the new one is made. With the next line alone both would
            // exist for a moment, since its argument is evaluated before reset() drops the old
            // one. After a failure the edit stays open, so the user can try again or cancel.
            m_message.reset();
            m_message.reset(showMessageAsync(tr("Failed to set display settings"), m_editor.failureText(), tr("OK")));
            return;
        }
        // Set before going on, because canLeave() lets a Forward or Finish through on this flag.
        m_committed = true;
        // Go on as the user asked, now that the station has the settings.
        goOnAfterCommit(reason);
    });
}

void ConfigureStationDisplayPage::hideEvent(QHideEvent* event)
{
    // A failure message belongs to this page and must not stay up once the page is hidden.
    m_message.reset();
    HelperPage::hideEvent(event);
}
