#pragma once

// The one name of the selected remote devices and stations, edited as one:
// the merged display names, marked as a placeholder while every selected
// device only carries a generated default name. A remote device that stands
// for a station is named through its station, so its own name is left out
// of the merge (the rename still reaches it). A rename is one undo command;
// an empty text gives the devices their default names back.

#include "property_models/common_value.h"
#include "property_models/vesko_property_model.h"

#include <QString>

class VeskoServices;

class DeviceNamePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Name = 0,
    };

    explicit DeviceNamePropertyModel(VeskoServices& services, QObject* parent = nullptr);
    ~DeviceNamePropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;

    // False when nothing was renamed.
    bool setName(const QString& text);

    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    // After a commit touching remote devices or stations: reads them again
    // while any is selected.
    void refreshSelection() override;
    void refresh();

    // How many times the names were read; tests tell a refresh from none.
    unsigned refreshCount() const { return m_refreshes; }

private:
    CommonValue<bool> m_defaultName;
    CommonValue<QString> m_name;
    unsigned m_refreshes = 0;
};
