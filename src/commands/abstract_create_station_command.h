#pragma once

// The base of the commands that create a station (a touch panel or a mobile
// touch device) with the remote device that stands for it on its
// controller's bus. The new station takes the lowest free station number;
// undo takes station and device out, redo puts them back under the same ids
// and number. Refused without a station model, when the project has no room
// for one more station or remote device, or when it holds its 32 touch
// devices. The first redo selects the new station and its device alone and
// announces both to the user interface.

#include "commands/vesko_undo_command.h"

#include "operations/station_operations.h"

#include <cstdint>

class StationModelLibrary;
namespace TarnelOperations {
class OperationMessages;
class TouchThemeCatalogue;
} // namespace TarnelOperations

// What creating a station reads besides the archive; null members are
// absent (no messages: refusals are silent; no themes: none is applied).
struct StationCreationContext
{
    const StationModelLibrary* models = nullptr;
    const TarnelOperations::TouchThemeCatalogue* themes = nullptr;
    TarnelOperations::OperationMessages* messages = nullptr;
};

class AbstractCreateStationCommand : public VeskoUndoCommand
{
public:
    bool isValid() const override;

    // -1 before the first run; the same ids on every later run.
    std::uint32_t stationId() const { return m_stationId; }
    std::uint32_t remoteDeviceId() const { return m_remoteDeviceId; }

protected:
    AbstractCreateStationCommand(const QString& text, const CommandServices& services,
                                 const StationCreationContext& context, QUndoCommand* parent);

    TarnelOperations::StationSpec& spec() { return m_spec; }
    const StationCreationContext& context() const { return m_context; }
    bool hasModel() const { return m_hasModel; }
    void setModel(const StationModel& model);

    // Completes the creation data on the first run; false refuses it.
    virtual bool prepareStationData(TarnelOperations::StationSpec& spec) const;
    // Adds the station; its id.
    virtual std::uint32_t createStationObject(const TarnelOperations::StationSpec& spec) = 0;

    void doRedo() override;
    void doUndo() override;
    void beforeEdit() override;
    void afterEdit() override;

private:
    bool isTouchClass() const;

    StationCreationContext m_context;
    TarnelOperations::StationSpec m_spec;
    bool m_hasModel = false;
    std::uint32_t m_stationId = 0xFFFFFFFFu;
    std::uint32_t m_remoteDeviceId = 0xFFFFFFFFu;
    // While undone.
    TarnelOperations::DeletedStation m_removed;
};
