#pragma once

// Deletes remote devices with everything they carry ("Delete Devices"). A
// device that drives a station goes by deleting that station; the others
// take the universes their outputs drive and, for the DALI units, the DALI
// interfaces of their buses with their universes, their integration entries
// and their endpoints in the interaction catalogue. Bindings that used such
// an endpoint stay, with that end emptied; an undo gives it back. The audio
// unit gives back the timecode or audio bus it holds and takes it again on
// undo. The fixture patch on the deleted universes is taken off first, so
// that every timeline row it fed is rendered again. Everything that goes is
// deselected first, the DALI universes included. The sets are fixed when
// the command is made; devices that do not exist are left out, and a set
// with nothing left is refused.

#include "commands/undo_data_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>

class DeleteRemoteDevicesCommand : public UndoDataCommand
{
public:
    DeleteRemoteDevicesCommand(const Pellin::Bitvector& devices, const CommandServices& services,
                               QUndoCommand* parent = nullptr);

    bool isValid() const override;

    // The devices deleted on their own (40 bits): those given, less the ones
    // that go with their station.
    const Pellin::Bitvector& devices() const { return m_devices; }
    // 100 bits.
    const Pellin::Bitvector& stations() const { return m_stations; }
    // The universes the devices' outputs drive (80 bits).
    const Pellin::Bitvector& universes() const { return m_universes; }
    // 17 bits.
    const Pellin::Bitvector& daliInterfaces() const { return m_daliInterfaces; }
    // The universe of each of those interfaces (80 bits).
    const Pellin::Bitvector& daliUniverses() const { return m_daliUniverses; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void beforeEdit() override;

private:
    Pellin::Bitvector m_devices;
    Pellin::Bitvector m_stations;
    Pellin::Bitvector m_universes;
    Pellin::Bitvector m_daliInterfaces;
    Pellin::Bitvector m_daliUniverses;
};
