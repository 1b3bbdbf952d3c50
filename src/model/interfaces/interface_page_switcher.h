#pragma once

// The navigation bar of a touch interface: a strip of page buttons, with the
// time and date if wanted, shown on the pages that name it. Its look can come
// from the interface theme and be changed by the user afterwards.

#include "archive/object_base.h"
#include "model/core/gradient.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/themed_interface_object.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

// A page switcher, object array 25.
class InterfacePageSwitcher : public Archive::ObjectBase, public ThemedInterfaceObject, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(146)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::InterfacePageSwitcher; }

    InterfacePageSwitcher();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfacePageSwitcher>(*this);
    }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitPageSwitcher(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    // The bar's background of a new switcher: dark grey fading to black at both ends.
    static Gradient defaultBackgroundGradient();

    // Layout limits by touch-panel hardware type (117, 118; every other type
    // takes the values of the small panel).
    static int buttonsAlongLongSide(int panelType);
    static int buttonsAlongShortSide(int panelType);
    static int buttonLengthAlongLongSide(int panelType);
    static int buttonLengthAlongShortSide(int panelType);
    // How many buttons fit along an edge (1 and 3 run along the width, 2 and
    // 4 along the height) of a screen of that size; 0 for orientation 0 or
    // another edge.
    static int maxNavigationButtons(int edge, int orientation, const QSize& screenSize);

    // The name, or "Page Switcher" and the number for an unnamed switcher.
    QString displayName() const;

    std::int32_t getFirstSetting() const { return m_firstSetting; }
    void setFirstSetting(std::int32_t value) { m_firstSetting = value; }
    std::int32_t getSecondSetting() const { return m_secondSetting; }
    void setSecondSetting(std::int32_t value) { m_secondSetting = value; }

    const std::vector<std::uint32_t>& getEntryIds() const { return m_entryIds; }
    bool containsEntry(std::uint32_t id) const { return indexOfEntry(id) >= 0; }
    int indexOfEntry(std::uint32_t id) const;
    // Before the position; a position past the end appends.
    void insertEntry(std::uint32_t id, std::uint32_t position);
    // The former position of the first occurrence, or -1.
    int removeEntry(std::uint32_t id);

    std::uint32_t getConfigurationId() const { return m_configurationId; }
    void setConfigurationId(std::uint32_t id) { m_configurationId = id; }
    const Gradient& getBackgroundGradient() const { return m_backgroundGradient; }
    void setBackgroundGradient(const Gradient& gradient) { m_backgroundGradient = gradient; }
    double getBackgroundOpacity() const { return m_backgroundOpacity; }
    void setBackgroundOpacity(double opacity) { m_backgroundOpacity = opacity; }
    std::uint32_t getButtonFontSize() const { return m_buttonFontSize; }
    void setButtonFontSize(std::uint32_t size) { m_buttonFontSize = size; }
    const QString& getFontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family) { m_fontFamily = family; }
    const QString& getButtonTextColour() const { return m_buttonTextColour; }
    void setButtonTextColour(const QString& colour) { m_buttonTextColour = colour; }
    const QString& getButtonHighlight() const { return m_buttonHighlight; }
    void setButtonHighlight(const QString& colour) { m_buttonHighlight = colour; }
    double getButtonHighlightOpacity() const { return m_buttonHighlightOpacity; }
    void setButtonHighlightOpacity(double opacity) { m_buttonHighlightOpacity = opacity; }
    bool getShowPageNames() const { return m_showPageNames; }
    void setShowPageNames(bool show) { m_showPageNames = show; }
    bool getShowTime() const { return m_showTime; }
    void setShowTime(bool show) { m_showTime = show; }
    bool getShowDate() const { return m_showDate; }
    void setShowDate(bool show) { m_showDate = show; }
    const QString& getTimeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format) { m_timeFormat = format; }
    const QString& getDateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& format) { m_dateFormat = format; }
    bool getDateTimeAtEnd() const { return m_dateTimeAtEnd; }
    void setDateTimeAtEnd(bool atEnd) { m_dateTimeAtEnd = atEnd; }
    std::uint32_t getDateTimeFontSize() const { return m_dateTimeFontSize; }
    void setDateTimeFontSize(std::uint32_t size) { m_dateTimeFontSize = size; }

private:
    std::int32_t m_firstSetting = 0;
    std::int32_t m_secondSetting = 3;
    std::vector<std::uint32_t> m_entryIds;
    std::uint32_t m_configurationId = 0xFFFFFFFFu;
    Gradient m_backgroundGradient;
    double m_backgroundOpacity = 0.5;
    std::uint32_t m_buttonFontSize = 11;
    QString m_fontFamily = QStringLiteral("DejaVu Sans");
    QString m_buttonTextColour = QStringLiteral("#b2b2b2");
    QString m_buttonHighlight = QStringLiteral("#4682B4");
    double m_buttonHighlightOpacity = 0.5;
    bool m_showPageNames = true;
    bool m_showTime = false;
    bool m_showDate = false;
    QString m_timeFormat = QStringLiteral("hh:mm");
    QString m_dateFormat = QStringLiteral("d/M/yyyy");
    bool m_dateTimeAtEnd = true;
    std::uint32_t m_dateTimeFontSize = 11;
};
