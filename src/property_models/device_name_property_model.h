#pragma once

// The one name of the selected remote devices and stations, edited as one:
// the merged display names, marked as a placeholder while every selected
// device only carries a generated default name. A remote device that stands
// for a station is named through its station, so its own name is left out
// of the merge (the rename still reaches it). A rename is one undo command;
// an empty text gives the devices their default names back.

#include "appengine/services/late_services.h"
#include "property_models/common_value.h"
#include "property_models/vesko_property_model.h"

#include <QString>

class UndoFramework;
class VeskoSelectionManager;

class DeviceNamePropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Name = 0,
    };

    // The selection names the devices; it is built after the model. The
    // undo framework takes the renames.
    DeviceNamePropertyModel(LateService<VeskoSelectionManager> selection, UndoFramework& undo,
                            QObject* parent = nullptr);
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
    LateService<VeskoSelectionManager> m_selection;
    UndoFramework& m_undo;
    CommonValue<bool> m_defaultName;
    CommonValue<QString> m_name;
    unsigned m_refreshes = 0;
};
