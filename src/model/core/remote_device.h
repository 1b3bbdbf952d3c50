#pragma once

// Remote devices: units of the own hardware family that work beside a
// controller (remote I/O units, button panels, an audio unit, DALI units,
// Ethernet-DMX nodes, station touch screens and touch devices). Each carries a
// block of settings whose shape depends on its hardware type.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/rd_key.h"

#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <variant>
#include <vector>

// A remote device, object array 20.
class RemoteDevice : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(166)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::RemoteDevice; }

    static constexpr std::uint32_t NoObject = 0xFFFFFFFFu;

    // Remote I/O units 101-103 and 119.
    struct QvnSettings
    {
        struct Input
        {
            std::uint8_t gpioType = 2;
            // In tenths.
            std::uint8_t lowThreshold = 0;
            std::uint8_t highThreshold = 50;
            bool operator==(const Input&) const = default;
        };
        std::array<std::uint8_t, 4> unitBytes{1, 8, 1, 0};
        std::uint32_t unitWord = 0x00960000u;
        std::vector<Input> inputs;
        std::vector<std::uint8_t> outputGpioTypes;
        std::uint16_t heldTimeout = 0;
        std::uint16_t repeatInterval = 0;
        bool checkAtStartup = false;
        bool portReset = false;
        bool configInIndividually = false;
        bool configOutIndividually = false;
        bool operator==(const QvnSettings&) const = default;
    };
    // Button panels 104 (8 buttons) and 107 (16 buttons).
    struct ButtonSettings
    {
        std::uint8_t panelByte = 0;
        std::uint16_t heldTimeout = 500;
        std::uint16_t repeatInterval = 200;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> buttons;
        bool operator==(const ButtonSettings&) const = default;
    };
    // The audio unit 105.
    struct QvnhSettings
    {
        std::uint8_t mode = 1;
        // The frequency band, which is also the channel.
        std::uint8_t freqBand = 5;
        std::uint8_t gain = 255;
        std::uint8_t peakDecay = 5;
        bool enabled = true;
        std::uint8_t lastByte = 0;
        std::uint8_t source = 0;
        bool operator==(const QvnhSettings&) const = default;
    };
    // DALI units 106 (one bus) and 115 (four buses): the DALI interface of each bus.
    struct DaliSettings
    {
        std::vector<std::uint32_t> interfaces;
        bool operator==(const DaliSettings&) const = default;
    };
    // Ethernet-DMX nodes 109, 110 and 114.
    struct NodeSettings
    {
        std::array<std::uint8_t, 2> nodeBytes{0, 0};
        // Kept in memory only.
        std::uint8_t unstoredByte = 1;
        bool holdLastLook = false;
        bool operator==(const NodeSettings&) const = default;
    };
    // Station touch screens and apps 111-113.
    struct KvjSettings
    {
        std::uint32_t stationId = NoObject;
        bool operator==(const KvjSettings&) const = default;
    };
    // Touch devices 116-118.
    struct GjfSettings
    {
        // The interface id with its four bytes reversed, as stored.
        std::uint32_t interfaceField = NoObject;
        std::uint8_t screenBrightness = 50;
        std::uint8_t inactiveBrightness = 25;
        std::uint32_t inactiveTimeout = 1;
        std::uint32_t offTimeout = 3;
        bool autoBrightness = true;
        bool wakeOnProximity = true;
        bool operator==(const GjfSettings&) const = default;
    };
    // No block: type 108, codes outside 101-119 and a device not yet loaded.
    using Settings = std::variant<std::monostate, QvnSettings, ButtonSettings, QvnhSettings, DaliSettings,
                                  NodeSettings, KvjSettings, GjfSettings>;

    // Type 255, number 0, no settings block (a load fills it).
    RemoteDevice() = default;
    // The settings block of the key's type with its initial values.
    explicit RemoteDevice(const RDKey& key);

    void load(Archive::InStream& in) override;
    // Always the newest form.
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The initial settings block of a hardware type.
    static Settings makeSettings(std::uint8_t type);

    // Key and identity.
    const RDKey& getKey() const { return m_key; }
    std::uint8_t getType() const { return m_key.type; }
    std::uint8_t getNumber() const { return m_key.number; }
    void setNumber(std::uint8_t number) { m_key.number = number; }
    // Only between the touch-device types 116-118.
    void setGjfType(std::uint8_t type);
    static std::uint8_t getMaximumSharedNumber(std::uint8_t type);
    // Touch types always; others when numbered above the shared range of their type.
    bool isAddressedManually() const;
    bool isQvn() const;
    bool isButton() const;
    bool isQvnh() const;
    bool isNode() const;
    bool isKvj() const;
    bool isGjfType() const;
    bool isTouchType() const;
    QSize getTouchDeviceResolution() const;

    std::uint32_t getController() const { return m_controller; }
    void setController(std::uint32_t controllerId) { m_controller = controllerId; }
    const QString& getName() const { return m_name; }
    void setName(const QString& name);

    // Serial numbers by index; index 0 is the device's own.
    QString getSerialNumber(std::uint32_t index = 0) const;
    void setSerialNumber(const QString& serialNumber, std::uint32_t index = 0);
    // Index 0 keeps an empty entry; other indexes are erased.
    void clearSerialNumber(std::uint32_t index = 0);
    // Leaves exactly index 0 with an empty text.
    void resetSerialNumbers();
    const std::map<std::uint32_t, QString>& getSerialNumbers() const { return m_serialNumbers; }

    const Settings& getSettings() const { return m_settings; }
    Settings& getSettings() { return m_settings; }

    // Remote I/O ports count the inputs first, then the outputs. Ports out of
    // range of the type read as 0 and are not written.
    bool portIsInput(int port) const;
    std::uint8_t getGpioType(int port) const;
    void setGpioType(int port, std::uint8_t value);
    // Types 101-104, 107 and 119.
    std::uint16_t getHeldTimeout() const;
    void setHeldTimeout(std::uint16_t timeout);
    std::uint16_t getRepeatInterval() const;
    void setRepeatInterval(std::uint16_t interval);

    // Types 101-103 and 119.
    bool getGpioCheckAtStartup() const;
    void setGpioCheckAtStartup(bool check);
    bool getGpioPortReset() const;
    void setGpioPortReset(bool reset);
    bool getGpioConfigInIndividually() const;
    void setGpioConfigInIndividually(bool individually);
    bool getGpioConfigOutIndividually() const;
    void setGpioConfigOutIndividually(bool individually);

    // Button panels; (0, 0) for other types and buttons out of range.
    std::pair<std::uint8_t, std::uint8_t> getZwfButtonConfig(int button) const;
    void setZwfButtonConfig(int button, const std::pair<std::uint8_t, std::uint8_t>& config);

    // The audio unit. The frequency band and the channel are one byte.
    std::uint8_t getQvnhFreqBand() const;
    void setQvnhFreqBand(std::uint8_t band);
    std::uint8_t getQvnhChannel() const { return getQvnhFreqBand(); }
    void setQvnhChannel(std::uint8_t channel) { setQvnhFreqBand(channel); }
    std::uint8_t getQvnhGain() const;
    void setQvnhGain(std::uint8_t gain);
    std::uint8_t getQvnhPeakDecay() const;
    void setQvnhPeakDecay(std::uint8_t decay);
    bool getQvnhEnabled() const;
    void setQvnhEnabled(bool enabled);
    std::uint8_t getQvnhSource() const;
    void setQvnhSource(std::uint8_t source);

    // DALI buses: bus 0 of type 106, buses 0-3 of type 115; -1 otherwise.
    std::int32_t getDaliInterfaceId(int bus) const;
    void setDaliInterfaceId(int bus, std::uint32_t interfaceId);
    bool usesDaliInterfaceId(std::uint32_t interfaceId) const;

    // Ethernet-DMX nodes.
    bool getJdzHoldLastLookEnabled() const;
    void setJdzHoldLastLookEnabled(bool enabled);

    // Station touch screens and apps; -1 for other types.
    std::int32_t getStationId() const;
    void setStationId(std::uint32_t stationId);

    // Touch devices. The interface id is kept with its bytes reversed; -1 for other types.
    std::int32_t getTouchDeviceInterfaceId() const;
    void setTouchDeviceInterfaceId(std::uint32_t interfaceId);
    bool hasTouchDeviceInterface() const;
    std::uint8_t getTouchDeviceScreenBrightness() const;
    void setTouchDeviceScreenBrightness(std::uint8_t brightness);
    std::uint8_t getTouchDeviceScreenInactiveBrightness() const;
    void setTouchDeviceScreenInactiveBrightness(std::uint8_t brightness);
    std::uint32_t getTouchDeviceScreenInactiveTimeout() const;
    void setTouchDeviceScreenInactiveTimeout(std::uint32_t timeout);
    std::uint32_t getTouchDeviceScreenOffTimeout() const;
    void setTouchDeviceScreenOffTimeout(std::uint32_t timeout);
    bool getTouchDeviceScreenAutoBrightness() const;
    void setTouchDeviceScreenAutoBrightness(bool enabled);
    bool getTouchDeviceScreenWakeOnProximity() const;
    void setTouchDeviceScreenWakeOnProximity(bool enabled);

private:
    template <class T>
    T* settingsAs()
    {
        return std::get_if<T>(&m_settings);
    }
    template <class T>
    const T* settingsAs() const
    {
        return std::get_if<T>(&m_settings);
    }

    void loadSettings(Archive::InStream& in);
    void saveSettings(Archive::OutStream& out) const;

    RDKey m_key;
    std::uint32_t m_controller = NoObject;
    QString m_name;
    std::map<std::uint32_t, QString> m_serialNumbers;
    Settings m_settings;
};
