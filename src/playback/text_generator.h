#pragma once

// The process-wide service behind text effects: the current value of every
// text slot and one rendered buffer per text element of a timeline, which the
// text play elements sample pixel by pixel. One recursive lock guards all of
// it; the engine thread holds it while the fixture play elements compute, so
// a slot changed on another thread never shows half-rendered. Sampling takes
// no lock of its own for that reason.

#include "archive/archive_error.h"
#include "playback/text_buffer.h"

#include <QString>

#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

class BitmapFont;
class DynamicText;
class TextProperties;
class TextSlotValues;

class TextGenerator
{
public:
    // What callers report for a slot the project does not have.
    static constexpr const char* InvalidSlotText = "Invalid text slot";

    using FontLookup = std::function<std::shared_ptr<const BitmapFont>(std::int32_t fontId)>;
    using Clock = std::function<std::time_t()>;

    // Fonts from the current database's font objects, the system clock.
    TextGenerator();
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    static TextGenerator& get();

    std::recursive_mutex& getTextLock() { return m_textLock; }

    // The slot values of the project (and its time and date formats).
    void loadSlotValues(Archive::DatabaseId databaseId = 0);
    void clear();
    void onTextSlotValuesChange(const TextSlotValues& previous, const TextSlotValues& current);

    bool hasSlot(const QString& name) const;
    bool getSlotValue(const QString& name, QString& value) const;
    // Changes an existing slot; a name not in the store changes nothing.
    void setSlotValue(const QString& name, const QString& value);
    // setSlotValue for the user-action layer and the triggers: the text to
    // report when the slot does not exist or is read-only.
    std::optional<QString> trySetSlotValue(const QString& name, const QString& value);
    // "time" and "date" (exact names): the clock writes them, nobody else.
    static bool isReadOnlySlot(const QString& name);
    std::map<QString, QString> getSlotValues() const;

    void registerBuffer(std::int32_t timelineId, std::uint16_t elementIndex, const DynamicText& text,
                        const TextProperties& properties, std::int32_t areaWidth, std::int32_t areaHeight);
    void refreshBuffer(std::int32_t timelineId, std::uint16_t elementIndex);
    // Re-renders the buffers that use the slot, as its change would.
    void onSlotChanged(const QString& name);
    // 65535 when the buffer does not exist or has no room.
    std::uint16_t addListener(std::int32_t timelineId, std::uint16_t elementIndex,
                              std::function<void(std::uint32_t)> callback);
    void removeListener(std::int32_t timelineId, std::uint16_t elementIndex, std::uint16_t id);

    // The intensity at a cell (16.16): 0 outside the text, without a buffer,
    // and for timeline -1 (an element of a playback that is not a timeline).
    std::int32_t sample(std::int32_t timelineId, std::uint16_t elementIndex, std::int32_t position,
                        std::uint8_t passCount, std::uint16_t x, std::uint16_t y);

    // The strftime patterns of "time" and "date".
    void setLocaleFormats(const QString& timeFormat, const QString& dateFormat);
    void setClock(Clock clock);
    void setFontLookup(FontLookup lookup);

    // For inspection; under the text lock.
    const TextBuffer* findBuffer(std::int32_t timelineId, std::uint16_t elementIndex) const;

private:
    struct Slot
    {
        QString value;
        std::set<std::uint32_t> dependants;
    };
    static std::uint32_t bufferKey(std::int32_t timelineId, std::uint16_t elementIndex)
    {
        return (static_cast<std::uint32_t>(timelineId & 0xFFFF) << 16) | elementIndex;
    }
    TextBuffer::Expansion expansion() const;
    QString timeText(bool date) const;
    void requestRecache(TextBuffer& buffer);
    void forgetSample();

    mutable std::recursive_mutex m_textLock;
    std::map<QString, Slot> m_slots;
    std::map<std::uint32_t, std::unique_ptr<TextBuffer>> m_buffers;
    QString m_timeFormat = QStringLiteral("%H:%M");
    QString m_dateFormat = QStringLiteral("%d/%m/%Y");
    Clock m_clock;
    FontLookup m_fontLookup;

    // The last sample request and its answer; the buffer last found.
    bool m_sampleValid = false;
    std::uint32_t m_sampleKey = 0;
    std::int32_t m_samplePosition = 0;
    std::uint16_t m_sampleX = 0;
    std::uint16_t m_sampleY = 0;
    std::int32_t m_sampleResult = 0;
    std::uint32_t m_lastKey = 0;
    const TextBuffer* m_lastBuffer = nullptr;
};
