#pragma once

// Network lighting controllers: the units universes are patched to, which the
// project is uploaded to and which run it. A controller records its hardware
// model (the model type), how many DMX channels may be patched to it, the
// physical units assigned to it, its serial ports and digital inputs, a block
// of settings that depends on the model, the pass-through buses it runs and
// the project-wide Art-Net and KiNET switches.
//
// The settings of every model share one block: only the fields of the current
// model type mean anything. Getters answer fixed values for models without
// the field and setters do nothing for them.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/output/controller_screen_settings.h"
#include "model/output/controller_unit.h"
#include "model/output/gpio_input_config.h"
#include "model/output/legacy_output_data.h"
#include "model/output/serial_port_settings.h"
#include "pellin_core/id_set.h"

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

// How often a controller refreshes its DMX output, stored as one byte.
enum class DmxRefreshRate : std::uint8_t {
    Slow = 0,
    Normal = 1,
    Fast = 2,
    // The output drivers send frames of 340 slots instead of 512.
    ShortFrames = 3,
    // The answer for models without a refresh rate.
    None = 255,
};

// A controller, object array 19.
class Controller : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(111)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Controller; }

    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;
    // The model types (getModelType): 0 is a new controller without a model.
    static constexpr std::uint8_t NoModel = 0;
    static constexpr std::uint8_t ModelKdr = 1;
    static constexpr std::uint8_t ModelKdrX = 2;
    // The touch-panel controller.
    static constexpr std::uint8_t ModelWjx = 3;
    // The video and lighting controllers.
    static constexpr std::uint8_t ModelHmz = 4;
    static constexpr std::uint8_t ModelHmzPlus = 5;
    // Touch panels that only old streams keep as controllers.
    static constexpr std::uint8_t ModelGjf = 6;
    static constexpr std::uint8_t ModelKvq = 7;
    static constexpr std::uint8_t ModelGjf5 = 8;
    static constexpr std::uint8_t ModelGjf8 = 9;
    static constexpr std::uint8_t ModelKwtz9 = 10;
    // Object 0 of the array: the controller whose patch usage and panels the
    // editor follows.
    static constexpr Archive::ObjectId FirstControllerId = 0;
    static constexpr int GpioInputCount = 8;
    // A universe here is 512 channels.
    static constexpr std::uint32_t ChannelsPerUniverse = 512;

    // Loads every archive version; the settings that older archives kept in
    // forms the model no longer has (the retired touch-panel model types, the
    // per-port pass-through settings and the video targets) are handed to the
    // load's legacy record for the project's conversion of old archives.
    void load(Archive::InStream& in) override;
    // Writes the newest form. The retired touch-panel model types 6, 8 and 9
    // write their screen block, so that such a controller loads back and is
    // converted again.
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // ---- identity ----

    // The name of the controller with that id in array 19 of the database (0
    // the current one); empty when there is no such controller. An empty user
    // name gives "Controller" and the user number, and sets `outUsedDefault`.
    // With `withNumber` the user number and ": " come first; a `modelForm`
    // other than 6 appends the model's name for that brand in parentheses.
    static QString getDisplayName(std::uint32_t controllerId, bool withNumber, int modelForm,
                                  bool* outUsedDefault = nullptr, Archive::DatabaseId databaseId = 0);

    // ---- units and serial numbers ----

    const std::map<std::uint32_t, ControllerUnit>& getUnits() const { return m_units; }
    // Empty when the unit is missing.
    QString getSerialNumber(std::uint32_t index) const;
    std::map<std::uint32_t, QString> getSerialNumbers() const;
    // Creates the unit when missing.
    void setSerialNumber(std::uint32_t index, const QString& serialNumber);
    // Every existing unit takes the map's text for its index, or an empty one; adds no units.
    void assignSerialNumbers(const std::map<std::uint32_t, QString>& serialNumbers);
    // Unit 0 stays (created when missing); only its serial number is cleared.
    void removeUnit(std::uint32_t index);
    // Leaves exactly an empty unit 0.
    void resetUnits();
    // The lowest index with that serial number when the model type matches; NoId otherwise.
    std::uint32_t findUnitBySerialNumber(std::uint8_t modelType, const QString& serialNumber) const;
    // Model types 1, 3, 7 and 10 only; 0 for others and for a missing unit.
    std::uint16_t getVlanTag(std::uint32_t index) const;
    // Creates the unit when missing; does nothing for other models.
    void setVlanTag(std::uint32_t index, std::uint16_t tag);

    // ---- model and capacity ----

    std::uint8_t getModelType() const { return m_modelType; }
    // Rebuilds the model block, carrying what the old and new models share.
    void setModelType(std::uint8_t modelType);
    std::uint32_t getPatchCapacity() const { return m_patchCapacity; }
    // 512 on model type 1 turns DMX mirroring on; nothing here turns it off.
    void setPatchCapacity(std::uint32_t channels);

    static std::uint32_t getDefaultPatchCapacity(std::uint8_t modelType);
    static std::uint32_t getMaximumPatchCapacity(std::uint8_t modelType);
    // The capacities offered, in universes; empty for a model without choices.
    static const std::vector<std::uint32_t>& getPatchCapacityChoices(std::uint8_t modelType);
    std::uint32_t getMaxRemoteDevices() const { return getMaxRemoteDevices(m_modelType); }
    static std::uint32_t getMaxRemoteDevices(std::uint8_t modelType);
    std::uint32_t getMaxDaliInterfaces() const { return getMaxDaliInterfaces(m_modelType, m_patchCapacity); }
    static std::uint32_t getMaxDaliInterfaces(std::uint8_t modelType, std::uint32_t patchCapacity);
    // (-1, -1) for a model without a screen.
    QSize getTouchScreenSize() const;
    // Channels / 256 rounded down to an even number; 200 from 51200 channels on.
    static std::uint32_t getDoubledUniverseCount(std::uint32_t channels);
    bool isCompatibleModelType(std::uint8_t modelType) const;
    // Whether array 19 of the current database holds a controller of model type 4 or 5.
    static bool projectHasHmzController();

    // ---- model block ----

    DmxRefreshRate getDmxOutputMode() const;
    void setDmxOutputMode(DmxRefreshRate rate);
    bool getUseAlternateIp() const;
    void setUseAlternateIp(bool use);
    bool getAlternateIpDisabled() const;
    void setAlternateIpDisabled(bool disabled);
    std::uint32_t getAlternateIpAddress() const;
    void setAlternateIpAddress(std::uint32_t address);
    std::uint32_t getAlternateSubnetMask() const;
    void setAlternateSubnetMask(std::uint32_t mask);
    bool getDmxMirrored() const;
    void setDmxMirrored(bool mirrored);
    // Whether the model keeps the mirroring setting (model type 1 with 512
    // channels, 7 and 10); the others read off and ignore writes.
    bool offersDmxMirroring() const;
    std::uint8_t getAuxByte() const;
    void setAuxByte(std::uint8_t value);
    std::int32_t getSelectorValue() const;
    void setSelectorValue(std::int32_t value);
    std::uint32_t getPairedControllerId() const;
    void setPairedControllerId(std::uint32_t controllerId);
    std::uint16_t getCarriedWordA() const;
    void setCarriedWordA(std::uint16_t value);
    std::uint16_t getCarriedWordB() const;
    void setCarriedWordB(std::uint16_t value);
    bool getCarriedFlagA() const;
    void setCarriedFlagA(bool value);
    bool getCarriedFlagB() const;
    void setCarriedFlagB(bool value);
    std::uint8_t getCarriedKind() const;
    void setCarriedKind(std::uint8_t kind);
    std::uint16_t getCarriedIndex() const;
    void setCarriedIndex(std::uint16_t index);
    std::uint32_t getVideoMatrixId() const;
    void setVideoMatrixId(std::uint32_t matrixId);
    std::uint32_t getPictureContainerId() const;
    void setPictureContainerId(std::uint32_t containerId);
    bool getVideoSwitch() const;
    void setVideoSwitch(bool value);
    std::int32_t getVideoSetting1() const;
    void setVideoSetting1(std::int32_t value);
    std::int32_t getVideoSetting2() const;
    void setVideoSetting2(std::int32_t value);
    std::uint16_t getVideoSetting3() const;
    void setVideoSetting3(std::uint16_t value);
    std::uint8_t getVideoSetting4() const;
    void setVideoSetting4(std::uint8_t value);
    std::uint8_t getVideoSetting5() const;
    void setVideoSetting5(std::uint8_t value);
    std::uint8_t getVideoSetting6() const;
    void setVideoSetting6(std::uint8_t value);
    std::uint8_t getVideoSetting7() const;
    void setVideoSetting7(std::uint8_t value);
    std::uint8_t getVideoSetting8() const;
    void setVideoSetting8(std::uint8_t value);
    // The whole screen block; an all-zero block for models without a screen.
    const ControllerScreenSettings& getScreenSettings() const;
    std::uint8_t getScreenBrightness() const;
    void setScreenBrightness(std::uint8_t percent);
    std::uint8_t getScreenInactiveBrightness() const;
    void setScreenInactiveBrightness(std::uint8_t percent);
    std::uint32_t getScreenInactiveTimeout() const;
    void setScreenInactiveTimeout(std::uint32_t minutes);
    std::uint32_t getScreenOffTimeout() const;
    void setScreenOffTimeout(std::uint32_t minutes);
    bool getScreenInactiveEnabled() const;
    void setScreenInactiveEnabled(bool enabled);
    bool getScreenOffEnabled() const;
    void setScreenOffEnabled(bool enabled);
    bool getIoFeaturesEnabled() const;
    void setIoFeaturesEnabled(bool enabled);
    // True for model types 1 and 2; the IO-features switch for type 3.
    bool hasIoFeatures() const;
    std::uint32_t getInterfaceConfigurationId() const;
    void setInterfaceConfigurationId(std::uint32_t configurationId);
    bool hasInterfaceConfiguration() const { return getInterfaceConfigurationId() != NoId; }
    std::uint32_t getDaliInterfaceId() const;
    void setDaliInterfaceId(std::uint32_t interfaceId);

    // ---- serial ports ----

    // Port 0 is serial port 1, whose switch is always on; any other value
    // serial port 2 (of model type 2).
    SerialPortSettings getSerialPortSettings(int port) const;
    void setSerialPortSettings(int port, const SerialPortSettings& settings);
    bool getSerialPort2Switch() const { return m_block.serialPort2.enabled; }
    void setSerialPort2Switch(bool value) { m_block.serialPort2.enabled = value; }
    std::uint32_t getSerial2BaudRate() const { return m_block.serialPort2.baudRate; }
    void setSerial2BaudRate(std::uint32_t rate) { m_block.serialPort2.baudRate = rate; }
    std::uint8_t getSerial2DataBits() const { return m_block.serialPort2.dataBits; }
    void setSerial2DataBits(std::uint8_t bits) { m_block.serialPort2.dataBits = bits; }
    std::uint8_t getSerial2StopBits() const { return m_block.serialPort2.stopBits; }
    void setSerial2StopBits(std::uint8_t bits) { m_block.serialPort2.stopBits = bits; }
    std::int32_t getSerial2Parity() const { return m_block.serialPort2.parity; }
    void setSerial2Parity(std::int32_t parity) { m_block.serialPort2.parity = parity; }
    bool getCustomResolution() const { return m_block.customResolution; }
    void setCustomResolution(bool custom) { m_block.customResolution = custom; }
    std::uint16_t getVideoWidth() const { return m_block.videoWidth; }
    void setVideoWidth(std::uint16_t width) { m_block.videoWidth = width; }
    std::uint16_t getVideoHeight() const { return m_block.videoHeight; }
    void setVideoHeight(std::uint16_t height) { m_block.videoHeight = height; }

    // ---- digital inputs ----

    // Inputs 0 to 7; an index beyond them answers an all-zero record.
    GpioInputConfig getGpioInput(int index) const;
    // Change one byte of an input below 2 on model type 7, below 8 otherwise.
    void setGpioInputType(int index, std::uint8_t type);
    void setGpioInputLow(int index, std::uint8_t low);
    void setGpioInputHigh(int index, std::uint8_t high);

    // ---- pass-through buses ----

    // Ids of the buses (array 57) this controller runs.
    const Pellin::Bitvector& getPassThroughBuses() const { return m_passThroughBuses; }
    void setPassThroughBuses(const Pellin::Bitvector& buses) { m_passThroughBuses = buses; }
    // Whether one of those buses exists and receives a protocol other than none.
    bool hasActivePassThroughBus() const;
    // Whether one of those buses exists and has that user number.
    bool hasPassThroughBusNumber(std::uint32_t number) const;

    // ---- Art-Net and KiNET switches ----

    bool getArtnetUnicastOnly() const { return m_artnetUnicastOnly; }
    void setArtnetUnicastOnly(bool value) { m_artnetUnicastOnly = value; }
    bool getArtnetPollDisabled() const { return m_artnetPollDisabled; }
    void setArtnetPollDisabled(bool value) { m_artnetPollDisabled = value; }
    bool getArtnetSync() const { return m_artnetSync; }
    void setArtnetSync(bool value) { m_artnetSync = value; }
    bool getKinetSync() const { return m_kinetSync; }
    void setKinetSync(bool value) { m_kinetSync = value; }

    // ---- values kept for the controller ----

    std::uint32_t getTwoByteCode() const { return m_twoByteCode; }
    void setTwoByteCode(std::uint32_t code) { m_twoByteCode = code; }
    std::uint32_t getAuxIdentifier() const { return m_auxIdentifier; }
    void setAuxIdentifier(std::uint32_t value) { m_auxIdentifier = value; }
    std::uint16_t getTrailingWord() const { return m_trailingWord; }
    void setTrailingWord(std::uint16_t value) { m_trailingWord = value; }

private:
    // The fields of every model's block; only those of the current model type count.
    struct ModelBlock
    {
        std::uint8_t dmxRefreshRate = 1;
        std::uint8_t auxByte = 0;
        std::uint16_t carriedWordA = 0;
        std::uint16_t carriedWordB = 0;
        bool carriedFlagA = false;
        bool carriedFlagB = false;
        bool useAlternateIp = false;
        std::uint32_t alternateIpAddress = 0;
        std::uint32_t alternateSubnetMask = 0;
        std::uint32_t pairedControllerId = NoId;
        std::uint8_t carriedKind = 0;
        std::uint16_t carriedIndex = 0xFFFF;
        std::int32_t selectorValue = 1;
        bool dmxMirrored = false;
        SerialPortSettings serialPort2{false};
        bool alternateIpDisabled = false;
        std::uint32_t videoMatrixId = NoId;
        std::int32_t videoSetting1 = 0;
        std::int32_t videoSetting2 = 0;
        std::uint16_t videoSetting3 = 1;
        std::uint8_t videoSetting4 = 0;
        std::uint8_t videoSetting5 = 100;
        bool customResolution = false;
        std::uint16_t videoWidth = 1920;
        std::uint16_t videoHeight = 1080;
        std::uint8_t videoSetting6 = 0;
        std::uint8_t videoSetting7 = 0;
        std::uint8_t videoSetting8 = 0;
        bool videoSwitch = false;
        std::uint32_t pictureContainerId = NoId;
        ControllerScreenSettings screen;
        bool ioFeaturesEnabled = false;
        std::uint32_t daliInterfaceId = NoId;
        std::uint32_t interfaceConfigurationId = NoId;
        // The screen block of the retired touch-panel model types.
        LegacyOutputData::TouchPanelSettings touchPanel;
    };

    void loadIdentity(Archive::InStream& in, LegacyOutputData* legacy, Archive::ObjectId id);
    void loadUnits(Archive::InStream& in);
    void loadModelBlock(Archive::InStream& in, LegacyOutputData* legacy, Archive::ObjectId id);
    void loadPassThroughBuses(Archive::InStream& in, LegacyOutputData* legacy, Archive::ObjectId id);
    void saveModelBlock(Archive::OutStream& out) const;
    void ensureUnitZero();
    ControllerUnit& unit(std::uint32_t index) { return m_units[index]; }
    bool setGpioInputByte(int index, int byte, std::uint8_t value);

    std::uint8_t m_modelType = 0;
    std::uint32_t m_patchCapacity = 512;
    std::map<std::uint32_t, ControllerUnit> m_units;
    std::uint32_t m_twoByteCode = 0x0182;
    SerialPortSettings m_serialPort;
    std::uint32_t m_auxIdentifier = NoId;
    std::array<GpioInputConfig, GpioInputCount> m_gpioInputs{};
    ModelBlock m_block;
    Pellin::Bitvector m_passThroughBuses = Pellin::makeBitvector(8000);
    bool m_artnetUnicastOnly = false;
    bool m_artnetPollDisabled = false;
    bool m_artnetSync = false;
    bool m_kinetSync = false;
    std::uint16_t m_trailingWord = 0;
};
