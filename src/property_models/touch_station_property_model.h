#pragma once

// The interface settings of a fixed set of touch stations while the touch
// configuration helper edits them: model class, theme, default skin, the tag
// set that picks skins, wake on proximity, whether an access code is
// required and the code, the settings shortcut and how tag sets are shown.
// Edits are only staged here; commit turns what was staged (or read, where
// all stations agree) into one undo command per setting, each leaving out
// the stations that already have the value. Stations of another class in
// the set are left out from the start.
//
// An access code is 4 to 8 decimal digits; any other text is refused, and
// requiring a code is refused while the code to be used is not such a one,
// so a panel never asks for a code nobody can type.

#include "pellin_core/id_set.h"
#include "property_models/common_value.h"
#include "property_models/vesko_property_model.h"
#include "model/stations/station_model.h"
#include "model/stations/touch_enumerations.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class UndoFramework;

class TouchStationPropertyModel : public VeskoPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        ModelClass = 0,
        ThemeUuid = 1,
        ThemeRevision = 2,
        DefaultSkin = 3,
        SkinTagSet = 4,
        WakeOnProximity = 7,
        AccessCodeRequired = 8,
        AccessCode = 9,
        SettingsShortcutVisible = 10,
        TagSetDisplayMode = 11,
    };

    struct Summary
    {
        CommonValue<StationModelClass> modelClass;
        CommonValue<QUuid> themeUuid;
        CommonValue<unsigned> themeRevision;
        CommonValue<unsigned char> defaultSkin;
        CommonValue<unsigned> skinTagSet;
        CommonValue<bool> wakeOnProximity;
        CommonValue<bool> accessCodeRequired;
        CommonValue<QString> accessCode;
        CommonValue<bool> settingsShortcutVisible;
        CommonValue<Touch::TagSetDisplayMode> tagSetDisplayMode;
    };

    TouchStationPropertyModel(const Pellin::Bitvector& stations, UndoFramework& undo, QObject* parent = nullptr);
    ~TouchStationPropertyModel() override;

    // 4 to 8 decimal digits, nothing else.
    static bool isValidAccessCode(const QString& code);

    QVariant value(unsigned propertyId) const override;
    bool setValue(unsigned propertyId, const QVariant& value) override;
    Flags flags(unsigned propertyId) const override;
    std::vector<unsigned> propertyIds() const override;

    // Every station is a touch panel: the stations have the access code,
    // the settings shortcut and a welcome zone with the time. False when the
    // classes differ or are unknown.
    bool isTouchPanelClass() const;

    // Reads the stations again.
    void refresh();
    // Pushes the staged values; true when at least one command was pushed.
    bool commit();
    // Whether a value is staged that differs from the stations' own.
    bool hasStagedValues() const;

    // The touch stations of the set given at construction.
    const Pellin::Bitvector& stations() const { return m_stations; }

private:
    Summary summarise() const;
    void publish(const Summary& next);
    bool requiredCodeIsValid() const;
    template <class T>
    bool stage(CommonValue<T>& field, const T& value, unsigned propertyId);

    UndoFramework& m_undo;
    Pellin::Bitvector m_stations;
    Summary m_summary;
};
