#pragma once

// The application's one style: a proxy over Fusion that draws flat rounded
// controls from the theme's palette file (read through "lmri:" when the style
// is made, so a new style follows a theme switch), with the accent colour for
// selection, focus and primary buttons, green and red accepting and
// destructive buttons, generous spacing and thin chevrons for arrows. The
// geometry is in vesko_style.cpp, the painting in vesko_style_painting.cpp.

#include "style/tarnel_palette.h"

#include <QFont>
#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <optional>
#include <utility>

class QDialogButtonBox;

class VeskoStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The colour roles of the application beside QPalette's, looked up by
    // their names in the palette files.
    enum ColourRole
    {
        Positive,
        PositiveText,
        Negative,
        NegativeText,
        Back,
        BackText,
        // The negative colour as the text of an error on the window or in
        // a field: lighter than the destructive fill in a dark theme, darker
        // in a light one, so that it reads as text does.
        ErrorText
    };
    Q_ENUM(ColourRole)
    static constexpr int ColourRoleCount = 7;

    class Palette : public TarnelPalette<ColourRole, ColourRoleCount>
    {
    protected:
        std::optional<ColourRole> roleFromName(const QString& name) const override;
    };

    static const QString paletteFile;

    // Reads the palette file of the theme in use.
    VeskoStyle();
    ~VeskoStyle() override;

    // False when the theme has no palette file: the palette is then the
    // application palette of the moment and the custom colours are invalid.
    bool paletteLoaded() const { return m_paletteLoaded; }
    const Palette& stylePalette() const { return m_palette; }
    QColor colour(ColourRole role) const { return m_palette.colour(role); }
    QColor colour(QPalette::ColorGroup group, ColourRole role) const { return m_palette.colour(group, role); }
    QPalette acceptButtonPalette() const;
    QPalette destructiveButtonPalette() const;
    void polishButtonBox(QDialogButtonBox* box) const;

    // Fonts from the application font, sized in pixels.
    static QFont titleFont();
    static QFont subtitleFont();
    static QFont smallFont();

    // The arrow icon of the direction (ArrowDirection) at the ratio, built
    // once per style.
    QIcon cachedArrowIcon(int direction, double ratio) const;

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The chunk of a progress bar: determinate bars fill in proportion to
    // (value - minimum) / (maximum - minimum), clamped to the bar; busy bars
    // (no range) move a quarter-width chunk back and forth with the value.
    static QRect progressChunk(const QRect& bar, qint64 minimum, qint64 maximum, qint64 progress);

private:
    void polishComboBox(QWidget* comboBox) const;
    void drawPushButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawPrimitiveArrow(int direction, const QStyleOption* option, QPainter* painter) const;
    void drawCheckBoxIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawRadioIndicator(const QStyleOption* option, QPainter* painter) const;
    void drawPushButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawIndicatorControl(bool radio, const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawTabLabel(const QStyleOption* option, QPainter* painter) const;
    void drawProgressContents(const QStyleOption* option, QPainter* painter) const;
    void drawComboLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawShapedFrame(const QStyleOption* option, QPainter* painter) const;
    // The rounded frame of a field or a panel over `fill`; with the focus in
    // the accent, a focus ring inside it.
    void drawFieldFrame(const QStyleOption* option, QPainter* painter, QPalette::ColorRole fill) const;
    void drawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    QRect spinBoxRect(const QStyleOptionComplex* option, SubControl subControl) const;
    QRect comboBoxRect(const QStyleOptionComplex* option, SubControl subControl) const;
    QRect scrollBarRect(const QStyleOptionComplex* option, SubControl subControl, const QWidget* widget) const;

    Palette m_palette;
    bool m_paletteLoaded = false;
    mutable std::map<std::pair<int, double>, QIcon> m_arrowIcons;
    // The tool bars' extension icons by icon and layout direction.
    mutable std::map<std::pair<int, int>, QIcon> m_extensionIcons;
};

// The role in every colour group as a solid brush of the colour.
void setPaletteColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour);
