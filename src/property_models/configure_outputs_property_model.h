#pragma once

// The Ethernet output settings of controller 0 and the project's secure sACN
// password as the outputs panel shows them, with the check of the alternate
// address; action 0 is "Fix the alternate IP". The copy follows the archive
// from the first activation on and keeps the last project's values after a
// deactivation. The output type is the panel's choice, never stored.

#include "appengine/services/late_services.h"
#include "property_models/vesko_property_model.h"

#include "model/core/output_driver_type.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive
class Controller;
class QAction;
class UndoFramework;
enum class DmxRefreshRate : std::uint8_t;

class ConfigureOutputsPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        OutputType = 0,
        RefreshRate = 1,
        UseAlternateIp = 2,
        IpAddress = 3,
        SubnetMask = 4,
        IpProblems = 5,
        VlanTag = 6,
        DmxMirrored = 7,
        ArtnetBroadcastDisabled = 8,
        ArtPollEnabled = 9,
        ArtSyncEnabled = 10,
        KinetSyncEnabled = 11,
        SecureSacnPassword = 12,
    };
    enum Action : int {
        FixAlternateIpAction = 0,
    };

    // The undo framework takes the edits; the command services are asked for
    // when a command is made, as they are built after the model.
    ConfigureOutputsPropertyModel(UndoFramework& undo, CommandServicesSource commands, QObject* parent = nullptr);
    ~ConfigureOutputsPropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // Only the output type is the model's own; every stored setting is
    // pushed as its edit command onto the project's undo stack (false when
    // refused or unchanged).
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;
    void retranslate() override;
    QAction* action(int index) const override;

    // The edits, each one undo step on the project's stack; false when
    // nothing changed or the edit was refused.
    bool setRefreshRate(DmxRefreshRate rate);
    bool setUseAlternateIp(bool use);
    bool setIpAddress(std::uint32_t address);
    bool setSubnetMask(std::uint32_t mask);
    bool setSecureSacnPassword(const QString& password);

    // Copies controller 0 and the password of the current database without
    // announcing them, then checks the alternate address.
    void activate();
    // Follow the open project's edits: each value that changed is announced.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal);

private:
    struct Settings;
    static Settings read(const Controller& controller);
    bool pushControllerEdit(unsigned propertyId, const QVariant& value);
    void updateIpProblems();

    UndoFramework& m_undo;
    CommandServicesSource m_commands;
    OutputDriverType m_outputType = OutputDriverType(0);
    std::unique_ptr<Settings> m_settings;
    std::uint32_t m_ipProblems = 0;
    QString m_password;
    std::unique_ptr<QAction> m_fixAction;
};
