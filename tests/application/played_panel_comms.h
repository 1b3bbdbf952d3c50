#pragma once

// A touch panel's link to the played controller (tests/tools/fake_controller)
// for tests that run the touch runtime's own objects against it: what the
// runtime asks goes out as the panel datagrams the controller takes
// (panel_messages.h), and the controller's reports come back as the
// interface's signals. The panel's clock is the controller's: the time it
// last told, in the site's zone, run on by this computer's clock since.

#include "touch/abstract_comms_interface.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <optional>

class QUdpSocket;
struct PanelMessage;

namespace AppTest {

class PlayedPanelComms : public Touch::AbstractCommsInterface
{
    Q_OBJECT

public:
    PlayedPanelComms(std::uint16_t controllerPort, const QUuid& project, QObject* parent = nullptr);
    ~PlayedPanelComms() override;

    void requestState() override;
    void activateScene(Touch::SceneId sceneId) override;
    bool showIntensitySlider() const override { return true; }
    void setGroupIntensityOverride(Touch::GroupId groupId, double intensity) override;
    void setGroupColourOverride(Touch::GroupId groupId, double intensity, const QColor& colour) override;
    void setGroupColourTemperatureOverride(Touch::GroupId groupId, double intensity, double temperature) override;
    void setSpaceIntensityMaster(Touch::SpaceId spaceId, double level) override;
    void setSpaceIntensityOverride(Touch::SpaceId spaceId, double intensity) override;
    void setSpaceColourOverride(Touch::SpaceId spaceId, double intensity, const QColor& colour) override;
    void setSpaceColourTemperatureOverride(Touch::SpaceId spaceId, double intensity, double temperature) override;
    void activateTag(Touch::TagId tagId) override;
    void setScheduleSuppressed(bool suppressed) override;

    // Asks the controller for its time; clock() has it once clockKnown().
    void requestClock();
    bool clockKnown() const { return m_told.has_value(); }
    QDateTime clock() const;
    // Requests the controller refused.
    int refusals() const { return m_refusals; }

signals:
    void clockReceived();

private:
    void send(const PanelMessage& message);
    void sendOverride(std::uint8_t kind, bool group, std::uint32_t id, double intensity, const QColor& colour,
                      double temperature);
    void read();
    void take(const PanelMessage& report);

    std::unique_ptr<QUdpSocket> m_socket;
    std::uint16_t m_controllerPort = 0;
    QUuid m_project;
    std::optional<QDateTime> m_told;
    QElapsedTimer m_sinceTold;
    int m_refusals = 0;
};

} // namespace AppTest
