#pragma once

// "Configure display" of a touch station (hardware types 111 to 113): the
// screen's orientation, its brightness in use and when idle, and the two
// idle time-outs, edited in the display editor's pending copy and sent to
// the station when the page is left forward or by "Commit". The inactive
// brightness never exceeds the normal one: lowering the normal slider pulls
// the inactive one down, raising the inactive slider pushes the normal one
// up. The station's answer is awaited without blocking; a refusal or a
// station that does not answer keeps the page open with a message and the
// pending settings as they are. Settings the station reports outside the
// ranges are shown clamped to them, so that they are never sent back as
// they came.

#include "helpers/helper_page.h"

#include <memory>

class FutureVariant;
class PellinSlider;
class QLabel;
class QSpinBox;
class RemoteDeviceEditor;
class VeskoSegmentedControl;
class VeskoTitleLabel;

class ConfigureStationDisplayPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr int MinimumSliderWidth = 256;

    ConfigureStationDisplayPage(HelperWidget& helper, RemoteDeviceEditor& editor);
    ~ConfigureStationDisplayPage() override;

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    VeskoSegmentedControl* orientation() const { return m_orientation; }
    PellinSlider* normalBrightness() const { return m_normal; }
    PellinSlider* inactiveBrightness() const { return m_inactive; }
    QSpinBox* inactiveTimeout() const { return m_inactiveTimeout; }
    QSpinBox* offTimeout() const { return m_offTimeout; }
    bool isCommitting() const { return m_committing; }
    bool isShowingMessage() const { return m_message != nullptr; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void loadControls();
    void edited();
    void commit(HelperLeaveReason reason);

    RemoteDeviceEditor& m_editor;
    VeskoTitleLabel* m_title;
    QLabel* m_orientationLabel;
    VeskoSegmentedControl* m_orientation;
    QLabel* m_normalLabel;
    PellinSlider* m_normal;
    QLabel* m_inactiveTimeoutLabel;
    QSpinBox* m_inactiveTimeout;
    QLabel* m_inactiveLabel;
    PellinSlider* m_inactive;
    QLabel* m_offTimeoutLabel;
    QSpinBox* m_offTimeout;
    std::unique_ptr<FutureVariant> m_message;
    bool m_committing = false;
    // Set once the station took this edit: the navigation that sent it may
    // go on.
    bool m_committed = false;
};
