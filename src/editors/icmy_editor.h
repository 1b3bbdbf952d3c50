#pragma once

// The colour cards' face on the live editor for intensity, the colour as
// cyan, magenta and yellow, and colour temperature: which of them the
// selection can edit, the selection's common intensity and temperature and
// its distinct colours (as the filters make them, apart from the level), and setting them from 8-bit levels (0 to 255), which
// it turns into the editor's 16-bit fractions. The scene editor owns one and
// tells it when to read again; its setters never read back by themselves.

#include "editor/icmy_spec.h"
#include "model/core/rgb_data.h"
#include "pellin_core/gui/black_body_colour.h"
#include "property_models/common_value.h"

#include <QObject>
#include <QString>
#include <QPointer>

#include <cstdint>
#include <vector>

class Editor;

class IcmyEditor : public QObject
{
    Q_OBJECT

public:
    // The editable parts.
    enum Part : std::uint32_t { IntensityPart = 1, TemperaturePart = 2, ColourPart = 4 };

    // The editor is not owned.
    explicit IcmyEditor(Editor* editor, QObject* parent = nullptr);
    ~IcmyEditor() override;

    // A level as a fraction, (v x 65536 + 127) / 255, and back.
    static std::int32_t levelToFraction(std::uint32_t level);
    static std::uint8_t fractionToLevel(std::int32_t fraction);

    void updateEditableFunctions();
    void refreshValues();

    int setIntensity(std::uint8_t level);
    int setColourTemperature(std::uint8_t level);
    // The red, green and blue bytes only; with intensity editable the colour
    // is set full bright and the selection's common level above 0 stays;
    // off or mixed levels take the brightest channel as the level.
    int setColour(const RGBData& colour);
    // Releases intensity, cyan, magenta, yellow and colour temperature.
    int clear();

    std::uint32_t editable() const { return m_editable; }
    const CommonValue<std::uint8_t>& intensity() const { return m_intensity; }
    const CommonValue<std::uint8_t>& temperature() const { return m_temperature; }
    // The kelvin range of the selected fixtures with a colour temperature:
    // mixed when they differ, empty when none has one.
    const CommonValue<Pellin::ColourTemperatureRange>& kelvinRange() const { return m_kelvinRange; }
    // The first of them in selection order (the standard range for none).
    const Pellin::ColourTemperatureRange& firstKelvinRange() const { return m_firstKelvinRange; }
    // Whether some of them have no range of their own (their type gives
    // none) and take the standard one.
    bool anyWithoutOwnKelvinRange() const { return m_anyWithoutOwnKelvinRange; }
    // The fixture type of those fixtures, as the library names it: mixed
    // when they are of several types.
    const CommonValue<QString>& kelvinTypeName() const { return m_kelvinTypeName; }
    const CommonValue<std::int32_t>& mode() const { return m_mode; }
    const std::vector<RGBData>& colours() const { return m_colours; }

signals:
    void editableFunctionsChanged();
    void valuesChanged();

private:
    IcmySpec valueRecord() const;
    void mergeKelvinRanges();
    int send(const IcmySpec& record);

    QPointer<Editor> m_editor;
    std::uint32_t m_editable = 0;
    std::int32_t m_intensityRange = -1;
    std::int32_t m_temperatureRange = -1;
    std::int32_t m_cyanRange = -1;
    std::int32_t m_magentaRange = -1;
    std::int32_t m_yellowRange = -1;
    CommonValue<std::uint8_t> m_intensity;
    CommonValue<std::int32_t> m_mode;
    CommonValue<std::uint8_t> m_temperature;
    CommonValue<Pellin::ColourTemperatureRange> m_kelvinRange;
    Pellin::ColourTemperatureRange m_firstKelvinRange = Pellin::ColourTemperatureRange::standard();
    bool m_anyWithoutOwnKelvinRange = false;
    CommonValue<QString> m_kelvinTypeName;
    std::vector<RGBData> m_colours;
};
