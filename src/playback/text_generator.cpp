/*
 * Keeps the text buffers of timeline elements and the named slot values their templates refer to.
 * registerBuffer creates or updates a buffer and enters its key as a dependant of each slot it
 * names; a slot change then goes through requestRecache to those buffers. sample serves the cells,
 * remembering its last result and buffer. Whatever alters or removes a buffer has to call
 * forgetSample afterwards. The text lock is recursive because locked methods call each other.
 */
#include "playback/text_generator.h"

#include "archive/object_base.h"
#include "model/core/layout.h"
#include "model/core/project_properties.h"
#include "model/programming/dynamic_text_part.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/font_data.h"
#include "model/programming/text_properties.h"
#include "model/programming/text_slot_values.h"

#include <array>

namespace {

// A negative id, an absent object and an archive error all give null, which a buffer treats as
// having no text to draw.
std::shared_ptr<const BitmapFont> fontFromArchive(std::int32_t fontId)
{
    if (fontId < 0)
        return nullptr;
    try {
        const Archive::ConstObjectPtr<FontData> font(static_cast<Archive::ObjectId>(fontId), 0);
        if (!font)
            return nullptr;
        // The pointer shares ownership of the whole FontData while pointing at its bitmapFont
        // member, so the font stays alive for as long as a buffer uses it.
        return std::shared_ptr<const BitmapFont>(font.shared(), &font->bitmapFont);
    } catch (const Archive::archive_exception&) {
        return nullptr;
    }
}

bool templatesEqual(const DynamicText& a, const DynamicText& b)
{
    return a.source == b.source && a.parts == b.parts;
}

} // namespace

TextGenerator::TextGenerator()
    : m_clock([] { return std::time(nullptr); })
    , m_fontLookup(&fontFromArchive)
{
}

TextGenerator& TextGenerator::get()
{
    // Created at the first call and never deleted, so it can still be used while other static
    // objects are being destroyed.
    static TextGenerator* generator = new TextGenerator;
    return *generator;
}

void TextGenerator::setLocaleFormats(const QString& timeFormat, const QString& dateFormat)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    m_timeFormat = timeFormat;
    m_dateFormat = dateFormat;
}

void TextGenerator::setClock(Clock clock)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    m_clock = std::move(clock);
}

void TextGenerator::setFontLookup(FontLookup lookup)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    m_fontLookup = std::move(lookup);
}

void TextGenerator::loadSlotValues(Archive::DatabaseId databaseId)
{
    // The archive is read before the text lock is taken.
    std::map<QString, QString> values;
    std::optional<LocaleData> locale;
    // An archive error ends the reading but keeps what was read before it: if only the properties
    // fail, the slot values are still taken over and the formats stay as they were.
    try {
        const Archive::ConstObjectPtr<TextSlotValues> slotValues(TextSlotValues::TextSlotValuesObjectId, databaseId);
        if (slotValues)
            values = slotValues->values;
        const Archive::ConstObjectPtr<ProjectProperties> properties(0, databaseId);
        if (properties)
            locale = properties->getLocaleData();
    } catch (const Archive::archive_exception&) {
    }
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    if (locale) {
        m_timeFormat = locale->strftimeTimeFormat();
        m_dateFormat = locale->strftimeDateFormat();
    }
    for (const auto& [name, value] : values) {
        // Creates the entry, since setSlotValue ignores names it does not know.
        m_slots[name];
        setSlotValue(name, value);
    }
}

// Removes buffers, with their listeners, and slots; the clock, the font lookup and the formats
// stay. forgetSample is needed because m_lastBuffer points into m_buffers.
void TextGenerator::clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    m_buffers.clear();
    m_slots.clear();
    forgetSample();
}

void TextGenerator::forgetSample()
{
    m_sampleValid = false;
    m_lastBuffer = nullptr;
}

// Walks both sorted maps side by side and passes on only the differences, so unchanged slots cause
// no rendering. From {a: 1, b: 2, c: 3} to {b: 2, c: 4}, a is set to an empty text, b is skipped
// and c is set to 4.
void TextGenerator::onTextSlotValuesChange(const TextSlotValues& previous, const TextSlotValues& current)
{
    if (previous.values == current.values)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto a = previous.values.begin();
    auto b = current.values.begin();
    while (a != previous.values.end() || b != current.values.end()) {
        if (b == current.values.end() || (a != previous.values.end() && a->first < b->first)) {
            setSlotValue(a->first, QString());
            ++a;
        } else if (a == previous.values.end() || b->first < a->first) {
            setSlotValue(b->first, b->second);
            ++b;
        } else {
            if (a->second != b->second)
                setSlotValue(b->first, b->second);
            ++a;
            ++b;
        }
    }
}

bool TextGenerator::hasSlot(const QString& name) const
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    return m_slots.count(name) != 0;
}

bool TextGenerator::getSlotValue(const QString& name, QString& value) const
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto it = m_slots.find(name);
    if (it == m_slots.end())
        return false;
    value = it->second.value;
    return true;
}

void TextGenerator::setSlotValue(const QString& name, const QString& value)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto it = m_slots.find(name);
    if (it == m_slots.end())
        return;
    // The value is stored before the buffers are asked to update, because their expansion reads it
    // back from m_slots.
    it->second.value = value;
    for (std::uint32_t key : it->second.dependants) {
        auto buffer = m_buffers.find(key);
        if (buffer != m_buffers.end())
            requestRecache(*buffer->second);
    }
}

bool TextGenerator::isReadOnlySlot(const QString& name)
{
    return name == QLatin1String("time") || name == QLatin1String("date");
}

std::optional<QString> TextGenerator::trySetSlotValue(const QString& name, const QString& value)
{
    if (isReadOnlySlot(name))
        return QStringLiteral("Read-only text slot");
    // Held over both the check and the change, so the slot cannot disappear in between.
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    if (!hasSlot(name))
        return QString::fromLatin1(InvalidSlotText);
    setSlotValue(name, value);
    return std::nullopt;
}

std::map<QString, QString> TextGenerator::getSlotValues() const
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    std::map<QString, QString> result;
    for (const auto& [name, slot] : m_slots)
        result.emplace(name, slot.value);
    return result;
}

QString TextGenerator::timeText(bool date) const
{
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    std::tm local = {};
    if (!localtime_r(&now, &local))
        return {};
    // The format goes through strftime as Latin-1 and the result is read back the same way, in at
    // most 255 characters.
    const QByteArray format = (date ? m_dateFormat : m_timeFormat).toLatin1();
    std::array<char, 256> buffer{};
    const std::size_t written = std::strftime(buffer.data(), buffer.size(), format.constData(), &local);
    // 0 is a failure (or an empty result): either way nothing to show.
    if (written == 0 || written >= buffer.size())
        return {};
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(written));
}

// The functions capture this and read m_slots without locking, so the result must be used while
// the caller holds m_textLock and not be kept for later.
TextBuffer::Expansion TextGenerator::expansion() const
{
    TextBuffer::Expansion e;
    e.slotValue = [this](const QString& name, QString& value) {
        auto it = m_slots.find(name);
        if (it == m_slots.end())
            return false;
        value = it->second.value;
        return true;
    };
    e.timeText = [this](bool date) { return timeText(date); };
    return e;
}

// Applies the buffer's policy to a slot change. Policy 2 ignores it. Policy 1 only marks the
// buffer, and refreshBuffer renders it later, except for motion 4 or wrapping text, which is
// rendered at once like policy 0. Must be called with the text lock held.
void TextGenerator::requestRecache(TextBuffer& buffer)
{
    const TextBuffer::Layout& layout = buffer.getLayout();
    if (layout.policy == 2)
        return;
    if (layout.policy == 1 && layout.motion != 4 && !layout.wrap) {
        buffer.setRecachePending();
        return;
    }
    buffer.recacheText(expansion());
    forgetSample();
}

void TextGenerator::registerBuffer(std::int32_t timelineId, std::uint16_t elementIndex, const DynamicText& text,
                                   const TextProperties& properties, std::int32_t areaWidth, std::int32_t areaHeight)
{
    const TextBuffer::Layout layout = TextBuffer::Layout::from(properties);
    FontLookup lookup;
    {
        // The lookup is copied under the lock and called outside it, so a slow font search does
        // not hold up other users of the generator, and setFontLookup may replace it meanwhile.
        std::lock_guard<std::recursive_mutex> lock(m_textLock);
        lookup = m_fontLookup;
    }
    // The font is found before the text lock is taken again.
    std::shared_ptr<const BitmapFont> font = lookup ? lookup(layout.font) : nullptr;

    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    const std::uint32_t key = bufferKey(timelineId, elementIndex);
    std::unique_ptr<TextBuffer>& slotBuffer = m_buffers[key];
    if (!slotBuffer) {
        slotBuffer = std::make_unique<TextBuffer>();
    } else {
        // Removes the key from the slots of the old template before the new ones are entered
        // below. Otherwise a slot the text no longer mentions would go on updating this buffer.
        // The slots themselves and their values remain.
        for (const DynamicTextPart& part : slotBuffer->getTemplate().parts) {
            if (part.kind != DynamicTextPart::SlotName)
                continue;
            auto slot = m_slots.find(part.text);
            if (slot != m_slots.end())
                slot->second.dependants.erase(key);
        }
    }
    TextBuffer& buffer = *slotBuffer;
    forgetSample();

    // Has to be a copy, as setLayout overwrites the object getLayout refers to.
    const TextBuffer::Layout old = buffer.getLayout();
    buffer.setLayout(layout);
    buffer.setFont(font);
    const bool offsetChanged = old.font != layout.font || old.motion != layout.motion
                               || old.orientation != layout.orientation || old.flipRows != layout.flipRows
                               || old.gap != layout.gap;
    if (offsetChanged)
        buffer.recomputeVerticalOffset();
    // Only these changes need new pixels here; wrap, flips and fade are read by sample at each
    // call. A buffer just created has no parts yet and gets its first rendering from recacheText
    // below.
    if ((old.font != layout.font || old.motion != layout.motion || old.alignment != layout.alignment)
        && !buffer.getTemplate().parts.empty())
        buffer.relayout();

    if (!templatesEqual(buffer.getTemplate(), text)) {
        // A new template renders at once, whatever the buffer's policy for
        // slot changes.
        buffer.setTemplate(text);
        buffer.recacheText(expansion());
    }

    // Limits the sizes to 16 bits instead of letting the cast wrap: 70000 becomes 65535 and -5
    // becomes 0.
    const auto width = static_cast<std::uint16_t>(std::clamp(areaWidth, 0, 0xFFFF));
    const auto height = static_cast<std::uint16_t>(std::clamp(areaHeight, 0, 0xFFFF));
    if (width != buffer.getAreaWidth() || height != buffer.getAreaHeight()) {
        buffer.setAreaSize(width, height);
        buffer.recomputeVerticalOffset();
        buffer.relayout();
    }

    // Indexing creates a slot that did not exist, with an empty value, which is how a name used in
    // a template becomes one that trySetSlotValue accepts. The names time and date are entered
    // too, so onSlotChanged can find the buffers that show them.
    for (const DynamicTextPart& part : text.parts)
        if (part.kind == DynamicTextPart::SlotName)
            m_slots[part.text].dependants.insert(key);
}

void TextGenerator::refreshBuffer(std::int32_t timelineId, std::uint16_t elementIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto it = m_buffers.find(bufferKey(timelineId, elementIndex));
    if (it == m_buffers.end())
        return;
    TextBuffer& buffer = *it->second;
    buffer.recomputeVerticalOffset();
    // A slot change that was only marked is rendered now.
    if (buffer.isRecachePending())
        buffer.recacheText(expansion());
    else
        buffer.relayout();
    forgetSample();
}

// Updates the dependants without storing a value. This also suits time and date, whose text comes
// from the clock at each expansion.
void TextGenerator::onSlotChanged(const QString& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto it = m_slots.find(name);
    if (it == m_slots.end())
        return;
    for (std::uint32_t key : it->second.dependants) {
        auto buffer = m_buffers.find(key);
        if (buffer != m_buffers.end())
            requestRecache(*buffer->second);
    }
}

// Listeners belong to the buffer, so it has to be registered first; otherwise the result is NoId.
// Registering the element again keeps the buffer object and with it the listeners.
std::uint16_t TextGenerator::addListener(std::int32_t timelineId, std::uint16_t elementIndex,
                                         std::function<void(std::uint32_t)> callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto it = m_buffers.find(bufferKey(timelineId, elementIndex));
    if (it == m_buffers.end())
        return ListenerRegistry::NoId;
    return it->second->listeners().add(std::move(callback), 0);
}

void TextGenerator::removeListener(std::int32_t timelineId, std::uint16_t elementIndex, std::uint16_t id)
{
    std::lock_guard<std::recursive_mutex> lock(m_textLock);
    auto it = m_buffers.find(bufferKey(timelineId, elementIndex));
    if (it != m_buffers.end())
        it->second->listeners().remove(id);
}

std::int32_t TextGenerator::sample(std::int32_t timelineId, std::uint16_t elementIndex, std::int32_t position,
                                   std::uint8_t passCount, std::uint16_t x, std::uint16_t y)
{
    // A cell whose playback is no timeline carries -1 and shows nothing.
    if (timelineId < 0)
        return 0;
    const std::uint32_t key = bufferKey(timelineId, elementIndex);
    if (m_sampleValid && m_sampleKey == key && m_samplePosition == position && m_sampleX == x && m_sampleY == y)
        return m_sampleResult;
    const TextBuffer* buffer = nullptr;
    // Neighbouring cells usually ask for the same element, so the last buffer found saves a search
    // of the map. The pointer stays good while the map grows, as the map holds buffers by
    // unique_ptr. A missing buffer is not remembered here and is searched for again.
    if (m_lastBuffer && m_lastKey == key) {
        buffer = m_lastBuffer;
    } else {
        auto it = m_buffers.find(key);
        if (it != m_buffers.end()) {
            buffer = it->second.get();
            m_lastKey = key;
            m_lastBuffer = buffer;
        }
    }
    const std::int32_t result =
        buffer ? buffer->sample(static_cast<std::uint32_t>(position), passCount, x, y) : 0;
    m_sampleValid = true;
    m_sampleKey = key;
    m_samplePosition = position;
    m_sampleX = x;
    m_sampleY = y;
    m_sampleResult = result;
    return result;
}

// The buffer remains owned by the generator, and the pointer ends with clear().
const TextBuffer* TextGenerator::findBuffer(std::int32_t timelineId, std::uint16_t elementIndex) const
{
    auto it = m_buffers.find(bufferKey(timelineId, elementIndex));
    return it == m_buffers.end() ? nullptr : it->second.get();
}
