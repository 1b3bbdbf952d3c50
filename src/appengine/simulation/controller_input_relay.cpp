#include "appengine/simulation/controller_input_relay.h"

#include "archive/typed_access.h"
#include "model/output/controller.h"
#include "model/output/node_key.h"
#include "node_network/node_controller.h"
#include "playback/playback_api.h"

ControllerInputRelay::ControllerInputRelay(NodeController& nodes, PlaybackEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine)
{
    connect(&nodes, &NodeController::controllerInputChanged, this, &ControllerInputRelay::onInputChanged);
}

void ControllerInputRelay::onInputChanged(const NodeKey& key, int input, bool digital, int state)
{
    // The project open now, and its controller as the project names it now.
    const auto controller = Archive::findObject<Controller>(0);
    if (!controller || controller->getSerialNumber(0).isEmpty() || !(NodeController::keyOf(*controller) == key))
        return;
    if (input < 0 || state < 0 || state > 255)
        return;
    if (digital)
        PlaybackAPI::setControllerInputPressed(m_engine, std::uint32_t(input), state != 0);
    else
        PlaybackAPI::setControllerInputLevel(m_engine, std::uint32_t(input), std::uint8_t(state));
}
