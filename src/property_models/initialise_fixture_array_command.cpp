#include "property_models/initialise_fixture_array_command.h"

#include "appengine/services/ending_fixture_array_painter_event.h"
#include "property_models/array_creation_tool_property_model.h"

#include <QCoreApplication>
#include <QStateMachine>

InitialiseFixtureArrayCommand::InitialiseFixtureArrayCommand(QStateMachine& stateMachine,
                                                             ArrayCreationToolPropertyModel& model)
    : GenericCommand(
        QCoreApplication::translate("QObject", "Initialise array tool"), [this] { initialise(); }, [this] { end(); })
    , m_stateMachine(stateMachine)
    , m_model(model)
{
}

void InitialiseFixtureArrayCommand::initialise()
{
    m_model.setDirectApply(false);
}

void InitialiseFixtureArrayCommand::end()
{
    // Once the painter ends, changes apply at once again.
    m_model.setDirectApply(true);
    m_stateMachine.postEvent(new EndingFixtureArrayPainterEvent());
}
