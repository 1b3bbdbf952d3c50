#include "widgets/colour/colour_temperature_widget.h"

#include <algorithm>
#include <cstdint>

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/input/locale_number_text.h"
#include "pellin_widgets/input/spin_box_range_filter.h"
#include "pellin_widgets/input/unit_spin_box.h"
#include "style/colour_swatch_button.h"

#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Every number typed reaches the widget, which says why one outside the
// fixtures' range is refused; the box itself would drop it silently.
constexpr int TypedKelvinTop = 99999;

// A kelvin figure in the locale's digits, as the box writes its number.
QString kelvinText(const QLocale& locale, std::int64_t kelvin)
{
    return LocaleNumberText::limit(locale, double(kelvin), 0);
}

} // namespace

ColourTemperatureWidget::ColourTemperatureWidget(QWidget* parent)
    : QWidget(parent)
    // Typed as it is read, its unit too ("2700 K").
    , m_spinBox(new UnitSpinBox)
    , m_slider(new ColourSlider(ColourSlider::Custom, Qt::Vertical))
    , m_note(new QLabel)
{
    setObjectName(QStringLiteral("colourTemperatureWidget"));
    m_spinBox->setObjectName(QStringLiteral("colourTemperatureSpinBox"));
    m_spinBox->setRange(0, TypedKelvinTop);
    // Read after a typed number even while the box is empty and shows none.
    static_cast<UnitSpinBox*>(m_spinBox)->setUnit(tr(" K").trimmed());
    static_cast<UnitSpinBox*>(m_spinBox)->setNamedRange(int(m_range.warmest), int(m_range.coolest));
    // A typed number goes to the lights once it is entered, not digit by
    // digit ("2", "27", "270").
    m_spinBox->setKeyboardTracking(false);
    // Kelvin are whole: a decimal is refused in the same words in every
    // locale, whichever sign it was typed with ("%1" is the text, quoted).
    SpinBoxRangeFilter::setWholeNumberWords(
        *m_spinBox, tr("Colour temperature is a whole number of kelvin: %1 cannot be kept."));
    connect(m_spinBox, &QSpinBox::valueChanged, this, &ColourTemperatureWidget::onSpinBoxValue);

    m_slider->setObjectName(QStringLiteral("colourTemperatureSlider"));
    m_slider->setMinimumWidth(int(Pellin::dpiScaled(40)));
    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this, &ColourTemperatureWidget::onSliderLevel);

    m_note->setObjectName(QStringLiteral("colourTemperatureNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    m_note->installEventFilter(this);
    // In a short card the slider gives way to the note: it still slides
    // however short, where a note cut short reads as another sentence.
    m_slider->setMinimumHeight(0);
    m_slider->setSizePolicy(m_slider->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_slider, 0, 0);
    grid->addWidget(makeTiles(), 0, 1);
    grid->addWidget(m_spinBox, 1, 0, 1, 2);
    grid->addWidget(m_note, 2, 0, 1, 2);
    grid->setRowStretch(0, 1);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);
    paintRange();
}

ColourTemperatureWidget::~ColourTemperatureWidget() = default;

QWidget* ColourTemperatureWidget::makeTiles()
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("colourTemperatureTiles"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const std::uint8_t level : TileLevels) {
        auto* tile = new ColourSwatchButton;
        tile->setObjectName(QStringLiteral("colourTemperatureTile"));
        tile->data = int(level);
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        connect(tile, &ColourSwatchButton::clicked, this, [this](const QVariant& data) {
            say(QString());
            emit valueChanged(std::uint8_t(data.toUInt() & 0xFF));
        });
        layout->addWidget(tile);
        m_tiles.push_back(tile);
    }
    return column;
}

void ColourTemperatureWidget::setRange(const Pellin::ColourTemperatureRange& range, RangeOrigin origin)
{
    const Pellin::ColourTemperatureRange taken = range.isValid() ? range : Pellin::ColourTemperatureRange::standard();
    const RangeOrigin named = range.isValid() ? origin : RangeOrigin::Standard;
    // An arrow (or Up and Down) moves at least one of the fixtures' 256
    // steps: a kelvin less than a step was taken back to the level it came
    // from, so the arrows did not move the temperature at all.
    const auto span = std::max<std::int64_t>(0, std::int64_t(taken.coolest) - std::int64_t(taken.warmest));
    m_spinBox->setSingleStep(int(std::max<std::int64_t>(1, (span + 254) / 255)));
    // A text the box refuses names the fixtures' range, not the box's own.
    static_cast<UnitSpinBox*>(m_spinBox)->setNamedRange(int(taken.warmest), int(taken.coolest));
    if (taken == m_range && named == m_origin)
        return;
    m_range = taken;
    m_origin = named;
    paintRange();
    showLevel(m_shown);
}

void ColourTemperatureWidget::changeEvent(QEvent* event)
{
    // The figures of the tips are written in the locale's digits.
    if (event->type() == QEvent::LocaleChange)
        paintRange();
    QWidget::changeEvent(event);
}

void ColourTemperatureWidget::paintRange()
{
    m_slider->setCustomColours(m_range.gradient());
    for (ColourSwatchButton* tile : m_tiles) {
        const auto level = std::uint8_t(tile->data.toUInt() & 0xFF);
        tile->setColour(levelColour(level));
        tile->setToolTip(tr("%1 K").arg(kelvinText(locale(), m_range.kelvinOfLevel(level))));
    }
    const QString tip = rangeTip();
    m_spinBox->setToolTip(tip);
    m_slider->setToolTip(tip);
}

QString ColourTemperatureWidget::rangeTip() const
{
    const QString warmest = kelvinText(locale(), m_range.warmest);
    const QString coolest = kelvinText(locale(), m_range.coolest);
    if (m_origin == RangeOrigin::Standard)
        return tr("Colour temperature in kelvin, from %1 K (warm) to %2 K (cool), the standard range these "
                  "fixtures take: their type gives none of its own")
            .arg(warmest, coolest);
    return tr("Colour temperature in kelvin, from %1 K (warm) to %2 K (cool), the range of these fixtures")
        .arg(warmest, coolest);
}

QString ColourTemperatureWidget::outsideRangeText(int kelvin) const
{
    // Short: the card says beside it why a type takes the standard range.
    const QString typed = kelvinText(locale(), kelvin);
    const QString warmest = kelvinText(locale(), m_range.warmest);
    const QString coolest = kelvinText(locale(), m_range.coolest);
    if (m_origin == RangeOrigin::Standard) {
        if (m_typeName.isEmpty())
            return tr("%1 K is outside the standard range of %2 K to %3 K that these fixtures take: nothing was "
                      "changed.")
                .arg(typed, warmest, coolest);
        return tr("%1 K is outside the standard range of %2 K to %3 K that \u201c%4\u201d fixtures take: nothing "
                  "was changed.")
            .arg(typed, warmest, coolest, m_typeName);
    }
    if (m_typeName.isEmpty())
        return tr("%1 K is outside these fixtures' range of %2 K to %3 K: nothing was changed.")
            .arg(typed, warmest, coolest);
    return tr("%1 K is outside these fixtures' range of %2 K to %3 K (type \u201c%4\u201d): nothing was changed.")
        .arg(typed, warmest, coolest, m_typeName);
}

void ColourTemperatureWidget::showLevel(std::optional<std::uint8_t> level)
{
    m_shown = level;
    const QSignalBlocker boxBlocker(m_spinBox);
    const QSignalBlocker sliderBlocker(m_slider);
    if (level) {
        static_cast<UnitSpinBox*>(m_spinBox)->setUnitShown(true);
        m_spinBox->setValue(int(m_range.kelvinOfLevel(*level)));
        m_slider->setLevel(float(*level) / float(Pellin::ColourTemperatureRange::TopLevel));
    } else {
        // Truly empty, its unit too: none or differing values.
        static_cast<UnitSpinBox*>(m_spinBox)->setUnitShown(false);
        m_spinBox->setValue(0);
        m_spinBox->clear();
        m_slider->clearLevel();
    }
}

void ColourTemperatureWidget::say(const QString& text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
    fitNote();
}

void ColourTemperatureWidget::fitNote()
{
    const int needed = m_note->isVisibleTo(this) ? m_note->heightForWidth(m_note->width()) : 0;
    if (needed != m_note->minimumHeight())
        m_note->setMinimumHeight(std::max(needed, 0));
}

bool ColourTemperatureWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Narrower, the note takes more lines.
    if (watched == m_note && event->type() == QEvent::Resize)
        fitNote();
    return QWidget::eventFilter(watched, event);
}

void ColourTemperatureWidget::setValue(std::uint8_t value)
{
    // Another value shown (another scene, another selection): a note said
    // of the one before no longer holds.
    if (m_shown != std::optional<std::uint8_t>(value))
        say(QString());
    showLevel(value);
}

void ColourTemperatureWidget::clearValue()
{
    say(QString());
    showLevel(std::nullopt);
}

void ColourTemperatureWidget::onSpinBoxValue(int kelvin)
{
    const std::optional<std::uint8_t> level = m_range.levelOfKelvin(kelvin);
    if (!level) {
        say(outsideRangeText(kelvin));
        showLevel(m_shown);
        return;
    }
    const std::uint32_t held = m_range.kelvinOfLevel(*level);
    say(held == std::uint32_t(kelvin)
            ? QString()
            : tr("Set to %1 K, the nearest to %2 K of the %3 steps the fixtures hold.")
                  .arg(kelvinText(locale(), held), kelvinText(locale(), kelvin),
                       kelvinText(locale(), Pellin::ColourTemperatureRange::TopLevel + 1)));
    showLevel(level);
    emit valueChanged(*level);
}

void ColourTemperatureWidget::onSliderLevel(float level)
{
    // Truncated, never rounded: the top level only at the very end.
    const auto value = std::uint8_t(int(level * float(Pellin::ColourTemperatureRange::TopLevel)) & 0xFF);
    say(QString());
    m_shown = value;
    {
        const QSignalBlocker blocker(m_spinBox);
        static_cast<UnitSpinBox*>(m_spinBox)->setUnitShown(true);
        m_spinBox->setValue(int(m_range.kelvinOfLevel(value)));
    }
    emit valueChanged(value);
}
