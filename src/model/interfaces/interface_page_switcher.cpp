/*
 * Implements a page switcher's streaming, theming, button limits and ordered entry list.
 * applyTheme hands its fields one by one to takeThemeValue, which compares the field with the old
 * theme's value before it stores the new one. The button limits are fixed numbers per panel type,
 * and maxNavigationButtons chooses between the long and short side from edge and orientation. load
 * branches on the stream's version, while save writes a single layout that has to match load's
 * newest branch field by field.
 */
#include "model/interfaces/interface_page_switcher.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/hardware.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/skin_item_type.h"

#include <algorithm>

namespace {

// Archive versions of the older stored forms.
constexpr quint16 LastDroppedWord = 3;
constexpr quint16 FirstPlainUserId = 14;
constexpr quint16 FirstFontFamily = 76;
constexpr quint16 SwitcherFirstTaggedUserId = 300;

constexpr int Panel800x480 = 117;
constexpr int Panel1024x768 = 118;

// Splits 0xAARRGGBB into bytes, each cast keeping the low 8 bits left after the shift. 0x003F3F3F
// gives alpha 0 and 63 for red, green and blue.
RGBData stopColour(std::uint32_t argb)
{
    RGBData colour;
    colour.alpha = static_cast<std::uint8_t>(argb >> 24);
    colour.red = static_cast<std::uint8_t>(argb >> 16);
    colour.green = static_cast<std::uint8_t>(argb >> 8);
    colour.blue = static_cast<std::uint8_t>(argb);
    colour.mask = 31; // the form stops have when read back from a stream
    return colour;
}

// Takes the new theme's value of the key unless the field no longer holds the
// old theme's value (the user changed it) or the new theme has none.
template <class Same, class Store>
void takeThemeValue(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme, const char* key, Same&& same,
                    Store&& store)
{
    const QString name = QString::fromLatin1(key);
    const QVariant& value = newTheme.value(SkinItemType::PageSwitcher, name);
    if (!value.isValid())
        return;
    // With no old theme there is nothing to compare, so the new value is taken whatever the field
    // holds.
    if (oldTheme) {
        const QVariant& old = oldTheme->value(SkinItemType::PageSwitcher, name);
        // With 11 in the old theme and 14 in the new, a field of 11 becomes 14 and a field of 12
        // stays 12. A key the old theme lacks also keeps the field.
        if (!old.isValid() || !same(old))
            return;
    }
    store(value);
}

} // namespace

// Only the gradient is set here, since it has to be built; the other defaults are member
// initialisers.
InterfacePageSwitcher::InterfacePageSwitcher()
    : m_backgroundGradient(defaultBackgroundGradient())
{
}

Gradient InterfacePageSwitcher::defaultBackgroundGradient()
{
    Gradient gradient;
    // The stops run from 0 to 1 with the lightest at 0.3, so the fade is longer after the peak
    // than before it.
    gradient.setStops({{0.0, stopColour(0x00000000u)}, {0.3, stopColour(0x003F3F3Fu)}, {1.0, stopColour(0x00000000u)}});
    return gradient;
}

QString InterfacePageSwitcher::displayName() const
{
    return userId.userName.isEmpty() ? QStringLiteral("Page Switcher %1").arg(userId.userNumber)
                                       : userId.userName;
}

int InterfacePageSwitcher::buttonsAlongLongSide(int panelType)
{
    return panelType == Panel800x480 ? 8 : panelType == Panel1024x768 ? 13 : 10;
}

int InterfacePageSwitcher::buttonsAlongShortSide(int panelType)
{
    // Panel 117 and the fallback share 6 here, although they differ along the long side with 8 and
    // 10.
    return panelType == Panel800x480 ? 6 : panelType == Panel1024x768 ? 11 : 6;
}

int InterfacePageSwitcher::buttonLengthAlongLongSide(int panelType)
{
    // Goes with buttonsAlongLongSide: 8 buttons of 90 take 720 of 800, and 13 of 77 take 1001 of
    // 1024. Change count and length together.
    return panelType == Panel800x480 ? 90 : panelType == Panel1024x768 ? 77 : 48;
}

int InterfacePageSwitcher::buttonLengthAlongShortSide(int panelType)
{
    // The same fit for the short side: 6 times 78 is 468 of 480, and 11 times 67 is 737 of 768.
    return panelType == Panel800x480 ? 78 : panelType == Panel1024x768 ? 67 : 42;
}

// Orientation 1 counts as landscape and any other non-zero value as portrait. For panel 118, edge
// 1 gives 13 in landscape and 11 in portrait, and edge 2 the reverse.
int InterfacePageSwitcher::maxNavigationButtons(int edge, int orientation, const QSize& screenSize)
{
    if (orientation == 0)
        return 0;
    const int panelType = Hardware::touchPanelTypeOfSize(screenSize.width(), screenSize.height());
    const bool landscape = orientation == 1;
    switch (edge) {
    case 1:
    case 3:
        return landscape ? buttonsAlongLongSide(panelType) : buttonsAlongShortSide(panelType);
    case 2:
    case 4:
        return landscape ? buttonsAlongShortSide(panelType) : buttonsAlongLongSide(panelType);
    default:
        return 0;
    }
}

int InterfacePageSwitcher::indexOfEntry(std::uint32_t id) const
{
    const auto found = std::find(m_entryIds.begin(), m_entryIds.end(), id);
    return found == m_entryIds.end() ? -1 : static_cast<int>(found - m_entryIds.begin());
}

// Does not look for duplicates; a caller that wants unique entries asks containsEntry first.
void InterfacePageSwitcher::insertEntry(std::uint32_t id, std::uint32_t position)
{
    // This test also keeps begin() + position in range. With three entries, position 1 inserts
    // before the second, while 3 or more appends.
    if (position >= m_entryIds.size())
        m_entryIds.push_back(id);
    else
        m_entryIds.insert(m_entryIds.begin() + position, id);
}

int InterfacePageSwitcher::removeEntry(std::uint32_t id)
{
    // Found before the erase, so a result other than -1 can go back to insertEntry to restore the
    // entry's place.
    const int index = indexOfEntry(id);
    if (index >= 0)
        m_entryIds.erase(m_entryIds.begin() + index);
    return index;
}

void InterfacePageSwitcher::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const auto sameGradient = [this](const QVariant& old) { return old.value<Gradient>() == m_backgroundGradient; };
    // The inner lambda holds a reference to the field, so the field must outlive it; here it is
    // used up within each takeThemeValue call.
    const auto sameText = [](const QString& field) {
        return [&field](const QVariant& old) { return old.toString() == field; };
    };
    // Captures a copy, so the comparison uses the value the field had when the call was made.
    const auto sameValue = [](QVariant current) {
        return [current](const QVariant& old) { return old == current; };
    };

    // A key for which the new theme has no valid value leaves its field alone. The font family is
    // not in this list, so applying a theme does not change it.
    takeThemeValue(newTheme, oldTheme, "backgroundGradient", sameGradient,
                   [this](const QVariant& v) { m_backgroundGradient = v.value<Gradient>(); });
    takeThemeValue(newTheme, oldTheme, "buttonTextColour", sameText(m_buttonTextColour),
                   [this](const QVariant& v) { m_buttonTextColour = v.toString(); });
    takeThemeValue(newTheme, oldTheme, "buttonHighlight", sameText(m_buttonHighlight),
                   [this](const QVariant& v) { m_buttonHighlight = v.toString(); });
    takeThemeValue(newTheme, oldTheme, "backgroundOpacity", sameValue(m_backgroundOpacity),
                   [this](const QVariant& v) { m_backgroundOpacity = v.toDouble(); });
    takeThemeValue(newTheme, oldTheme, "buttonFontSize", sameValue(m_buttonFontSize),
                   [this](const QVariant& v) { m_buttonFontSize = v.toUInt(); });
    takeThemeValue(newTheme, oldTheme, "buttonHighlightOpacity", sameValue(m_buttonHighlightOpacity),
                   [this](const QVariant& v) { m_buttonHighlightOpacity = v.toDouble(); });
    takeThemeValue(newTheme, oldTheme, "showPageNames", sameValue(m_showPageNames),
                   [this](const QVariant& v) { m_showPageNames = v.toBool(); });
    takeThemeValue(newTheme, oldTheme, "showTime", sameValue(m_showTime),
                   [this](const QVariant& v) { m_showTime = v.toBool(); });
    takeThemeValue(newTheme, oldTheme, "showDate", sameValue(m_showDate),
                   [this](const QVariant& v) { m_showDate = v.toBool(); });
    takeThemeValue(newTheme, oldTheme, "timeFormat", sameText(m_timeFormat),
                   [this](const QVariant& v) { m_timeFormat = v.toString(); });
    takeThemeValue(newTheme, oldTheme, "dateFormat", sameText(m_dateFormat),
                   [this](const QVariant& v) { m_dateFormat = v.toString(); });
    takeThemeValue(newTheme, oldTheme, "dateTimeAtEnd", sameValue(m_dateTimeAtEnd),
                   [this](const QVariant& v) { m_dateTimeAtEnd = v.toBool(); });
    takeThemeValue(newTheme, oldTheme, "dateTimeFontSize", sameValue(m_dateTimeFontSize),
                   [this](const QVariant& v) { m_dateTimeFontSize = v.toUInt(); });
}

void InterfacePageSwitcher::load(Archive::InStream& in)
{
    // Three stored forms: a tagged record from version 300, plain name and number from 14 to 299,
    // and nothing before 14.
    if (in.version >= SwitcherFirstTaggedUserId) {
        Archive::readRecord(in, userId);
    } else if (in.version >= FirstPlainUserId) {
        userId = UserObjectId();
        in >> userId.userName >> userId.userNumber;
    } else {
        // Nothing is read here, so the id is reset rather than left over from earlier use of the
        // object.
        userId = UserObjectId();
    }
    quint8 first = 0;
    quint8 second = 0;
    in >> first >> second;
    m_firstSetting = first;
    m_secondSetting = second;
    Archive::readVector(in, m_entryIds);
    // The dropped word lies between the entries and the configuration id, so it has to be consumed
    // at exactly this point.
    if (in.version <= LastDroppedWord) {
        quint32 dropped = 0;
        in >> dropped;
    }
    in >> m_configurationId >> m_backgroundGradient >> m_backgroundOpacity >> m_buttonFontSize;
    // For streams before version 76 the field keeps its present value, which in a new object is
    // the default family.
    if (in.version >= FirstFontFamily)
        in >> m_fontFamily;
    in >> m_buttonTextColour >> m_buttonHighlight >> m_buttonHighlightOpacity >> m_showPageNames >> m_showTime >>
        m_showDate >> m_timeFormat >> m_dateFormat >> m_dateTimeAtEnd >> m_dateTimeFontSize;
}

void InterfacePageSwitcher::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    // One byte each, as load reads them, so values outside 0 to 255 would not come back unchanged.
    out << quint8(m_firstSetting) << quint8(m_secondSetting);
    Archive::writeVector(out, m_entryIds);
    out << quint32(m_configurationId) << m_backgroundGradient << m_backgroundOpacity << quint32(m_buttonFontSize)
        << m_fontFamily << m_buttonTextColour << m_buttonHighlight << m_buttonHighlightOpacity << m_showPageNames
        << m_showTime << m_showDate << m_timeFormat << m_dateFormat << m_dateTimeAtEnd << quint32(m_dateTimeFontSize);
}
