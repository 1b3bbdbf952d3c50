#pragma once

// The colour knowledge of colour-mixing fixtures: the table of emitter
// colours (each emitter colour name with its relative red, green and blue
// contribution), built in and extended from the fixture library's
// "huecomponents.txt" files, with a conversion to a display colour; and the
// levels of a fixture's hue-table emitters for a requested colour.
//
// The application fills one table at start-up and reads it afterwards
// without a lock; the level calculation has no state.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class HueTable;
class QIODevice;

class EmitterColour
{
public:
    using Contributions = std::array<double, 3>; // red, green, blue, each 0..1

    // A file could name every string there is: beyond this many names, new
    // ones are ignored (known names are still replaced).
    static constexpr std::size_t MaxEntries = 4096;
    // Longer lines cannot match and are skipped without being held whole.
    static constexpr qint64 MaxLineLength = 1024;

    // The built-in entries only.
    EmitterColour();

    // The built-in entries, then "/fixtures/huecomponents.txt" of the first,
    // third and second folder in that order; missing files are skipped and a
    // later entry replaces an earlier one of the same name.
    void loadTable(const QString& first, const QString& second, const QString& third);
    // Adds or replaces entries from the device's lines of the form
    // "name, r.rr, g.gg, b.bb" (one or two decimals, none above 1.0); other
    // lines are ignored.
    void parseFile(QIODevice& device);

    // Null for a name the table lacks (case-sensitive).
    const Contributions* find(const QString& name) const;
    std::size_t size() const { return m_table.size(); }

    // The display colour of an emitter's contributions; black for none.
    static QColor toQColor(const Contributions& contributions);

    // Hue, saturation and value (16.16) of a colour as the hue tables read it.
    struct HueSaturationValue
    {
        std::int32_t hue = 0;
        std::int32_t saturation = 0;
        std::int32_t value = 0;
    };
    static HueSaturationValue toHueTableHsv(std::int32_t red, std::int32_t green, std::int32_t blue);
    // The level of one emitter at that colour.
    static std::uint8_t hueTableLevel(const HueSaturationValue& colour, const HueTable& record);
    // The level of every emitter (by key) for the colour (16.16, 0x10000
    // full); of two records with one key only the first counts.
    static std::map<std::uint32_t, std::uint8_t> hueTableLevels(std::int32_t red, std::int32_t green,
                                                                std::int32_t blue,
                                                                const std::vector<HueTable>& records);

private:
    void setBuiltIns();

    std::map<QString, Contributions> m_table;
};
