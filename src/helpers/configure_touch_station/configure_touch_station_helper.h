#pragma once

// Configures the interface of touch stations on one page closed with
// "Finish": wake on proximity, whether the panel asks for an access code and
// the code (4 to 8 digits), the settings shortcut, the default skin and how
// tag sets are shown. Built for selected stations, it stages the page's
// values in a touch station property model and commits them on Finish; built
// for a station model and a place on the plan, Finish first creates the new
// device there. Everything Finish writes is one undo step; Cancel writes
// nothing.

#include "commands/abstract_create_station_command.h"
#include "helpers/helper_widget.h"
#include "model/core/space_location.h"
#include "pellin_core/id_set.h"

#include <QUuid>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TouchStationPropertyModel;
class VeskoServices;

class ConfigureTouchStationHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { SettingsPage = 0 };

    // The selected stations.
    ConfigureTouchStationHelper(const Pellin::Bitvector& stations, VeskoServices& services,
                                QWidget* parent = nullptr);
    // A new device of the model at the location.
    ConfigureTouchStationHelper(const QUuid& modelKey, const SpaceLocation& location, VeskoServices& services,
                                const StationCreationContext& creation, QWidget* parent = nullptr);
    ~ConfigureTouchStationHelper() override;

    // Refuses an empty selection.
    bool start() override;

    // The model the page stages in (for a new device: over the new station,
    // once Finish has created it).
    TouchStationPropertyModel* model() const { return m_model; }
    // The station Finish created; -1 before or for selected stations.
    std::int64_t createdStation() const { return m_created; }

    QCheckBox* wakeOnProximity() const { return m_wake; }
    QCheckBox* accessCodeRequired() const { return m_required; }
    QLineEdit* accessCode() const { return m_code; }
    QCheckBox* settingsShortcut() const { return m_shortcut; }
    QSpinBox* defaultSkin() const { return m_skin; }
    QComboBox* tagSetDisplayMode() const { return m_displayMode; }

private:
    void buildPage();
    void showModelValues();
    // Stages the page's values; false when the model refuses one.
    bool stagePage();
    bool finish();

    VeskoServices& m_services;
    StationCreationContext m_creation;
    QUuid m_modelKey;
    SpaceLocation m_location;
    Pellin::Bitvector m_stations;
    TouchStationPropertyModel* m_model = nullptr;
    std::int64_t m_created = -1;
    QCheckBox* m_wake = nullptr;
    QCheckBox* m_required = nullptr;
    QLineEdit* m_code = nullptr;
    QCheckBox* m_shortcut = nullptr;
    QSpinBox* m_skin = nullptr;
    QComboBox* m_displayMode = nullptr;
};
