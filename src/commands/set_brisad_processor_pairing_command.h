#pragma once

// Stores the pairing with a partner building-control processor (the
// processor's serial, its authentication bytes and the serial of the
// controller whose proxy reaches it) as one undo step. An incomplete pairing
// stores the two serials with empty authentication bytes. Each run exchanges
// the held values with the stored ones. A pairing pushed right after another
// is absorbed by it, so one undo returns to the pairing from before the
// first. Refused when nothing differs or the settings object is missing.
//
// The authentication bytes are a secret of the installation: nothing here
// prints or logs them.

#include "commands/vesko_undo_command.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct KorvPairingInfo;

class SetBrisadProcessorPairingCommand : public VeskoUndoCommand
{
public:
    SetBrisadProcessorPairingCommand(const KorvPairingInfo& info, const QString& controllerSerial,
                                     const CommandServices& services, QUndoCommand* parent = nullptr);
    ~SetBrisadProcessorPairingCommand() override;

    int id() const override;
    // Takes in any pairing command and changes nothing: the earlier one
    // keeps the values from before the first pairing.
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override;

    const QByteArray& authentication() const { return m_values.authentication; }

protected:
    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    void afterEdit() override;
    void onEditFailure() override { m_readBack.reset(); }

private:
    struct Values
    {
        QByteArray processorSerial;
        QByteArray authentication;
        QString controllerSerial;
    };

    void apply();

    Values m_values;
    std::optional<Values> m_readBack;
};
