#include "widgets/scene/intensity_editor_card_widget.h"

#include "editors/icmy_editor.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/input/unit_spin_box.h"
#include "style/colour_swatch_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

IntensityEditorCardWidget::IntensityEditorCardWidget(IcmyEditor* editor, QWidget* parent)
    : EditorCardWidget(parent)
    , m_editor(editor)
    , m_spinBox(new UnitSpinBox)
    , m_range(new QLabel)
    , m_slider(new ColourSlider(ColourSlider::Intensity, Qt::Vertical))
{
    setObjectName(QStringLiteral("intensityCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_spinBox->setObjectName(QStringLiteral("intensitySpinBox"));
    m_spinBox->setRange(0, 255);
    // A typed level goes to the fixtures (and under Live Output to the
    // controller) once, when the typing is done: "200" typed would otherwise
    // send 2, then 20, on the way. Steps (arrows, wheel) still go at once.
    m_spinBox->setKeyboardTracking(false);
    m_range->setObjectName(QStringLiteral("intensityRangeLabel"));
    connect(m_spinBox, &QSpinBox::valueChanged, this, [this] { updateRange(); });
    m_slider->setObjectName(QStringLiteral("intensitySlider"));
    m_slider->setColour(Qt::white);
    m_slider->setMinimumWidth(int(Pellin::dpiScaled(40)));
    connect(m_spinBox, &QSpinBox::valueChanged, this, &IntensityEditorCardWidget::onSpinBoxValue);
    connect(m_slider, qOverload<float>(&ColourSlider::levelChanged), this, &IntensityEditorCardWidget::onSliderLevel);

    auto* grid = new QGridLayout(content());
    grid->addWidget(m_slider, 0, 0);
    grid->addWidget(makeTiles(), 0, 1);
    auto* typed = new QHBoxLayout;
    typed->setContentsMargins(0, 0, 0, 0);
    typed->addWidget(m_spinBox, 1);
    typed->addWidget(m_range);
    grid->addLayout(typed, 1, 0, 1, 2);
    grid->setRowStretch(0, 1);
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_spinBox);
    if (m_editor)
        connect(m_editor, &IcmyEditor::valuesChanged, this, &IntensityEditorCardWidget::refresh);
    retranslate();
}

int IntensityEditorCardWidget::percentOf(int level)
{
    return (std::clamp(level, 0, 255) * 200 + 255) / 510;
}

void IntensityEditorCardWidget::updateRange()
{
    // A cleared box (no common value) still holds its last number.
    if (m_spinBox->text().isEmpty())
        m_range->setText(tr("%1 to %2").arg(Pellin::numberText(0), Pellin::numberText(255)));
    else
        m_range->setText(rangeText(percentOf(m_spinBox->value())));
}

QString IntensityEditorCardWidget::rangeText(int percent) const
{
    // Every figure in the digits of the box beside it.
    return tr("of %1 · %2 %").arg(Pellin::numberText(255), Pellin::numberText(percent));
}

void IntensityEditorCardWidget::fitRangeWidth()
{
    // Digits differ in width in most fonts: every percentage is measured.
    const QFontMetrics metrics(m_range->font());
    int widest = metrics.horizontalAdvance(tr("%1 to %2").arg(Pellin::numberText(0), Pellin::numberText(255)));
    for (int percent = 0; percent <= 100; ++percent)
        widest = std::max(widest, metrics.horizontalAdvance(rangeText(percent)));
    m_range->setMinimumWidth(widest);
}

void IntensityEditorCardWidget::followLocale()
{
    // The level is typed as the card shows it too: in percent, with the
    // locale's percent sign or the "%" of any keyboard.
    const QString percent = locale().percent();
    auto* box = static_cast<UnitSpinBox*>(m_spinBox);
    box->setUnit(percent);
    box->setUnitShare(100, percent == QStringLiteral("%") ? QString() : QStringLiteral("%"));
    m_spinBox->setToolTip(tr("Intensity level from 0 (off) to 255 (full), or in percent with \u201c%1\u201d "
                             "(\u201c%2\u201d); beside it the level in percent.")
                              .arg(percent, tr("%1 %").arg(Pellin::numberText(80))));
}

void IntensityEditorCardWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        followLocale();
    EditorCardWidget::changeEvent(event);
}

void IntensityEditorCardWidget::retranslate()
{
    EditorCardWidget::retranslate();
    setAccessibleName(tr("Intensity"));
    m_spinBox->setAccessibleName(tr("Intensity level"));
    m_slider->setAccessibleName(tr("Intensity"));
    followLocale();
    fitRangeWidth();
    updateRange();
    // A tile shows only its grey: a reader hears the level it sets, in
    // percent as the range beside the box tells it.
    for (ColourSwatchButton* tile : m_tiles)
        tile->setAccessibleName(tr("%1 %").arg(Pellin::numberText(percentOf(tile->data.toInt()))));
}

IntensityEditorCardWidget::~IntensityEditorCardWidget() = default;

QWidget* IntensityEditorCardWidget::makeTiles()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const double level : {1.0, 0.75, 0.5, 0.25, 0.0}) {
        auto* tile = new ColourSwatchButton;
        tile->setObjectName(QStringLiteral("intensityTile"));
        tile->setColour(QColor::fromRgbF(float(level), float(level), float(level), 1.0f));
        tile->data = int(level * 255);
        // The card's stops are its slider and its level box, which take the
        // arrows; the tiles are the pointer's shortcut to five of its levels.
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        connect(tile, &ColourSwatchButton::clicked, this, [this](const QVariant& data) {
            if (m_editor)
                m_editor->setIntensity(std::uint8_t(data.toUInt() & 0xFF));
        });
        layout->addWidget(tile);
        m_tiles.push_back(tile);
    }
    return column;
}

void IntensityEditorCardWidget::clear()
{
    if (m_editor)
        m_editor->clear();
}

void IntensityEditorCardWidget::refresh()
{
    if (!m_editor)
        return;
    const CommonValue<std::uint8_t>& intensity = m_editor->intensity();
    {
        const QSignalBlocker boxBlocker(m_spinBox);
        const QSignalBlocker sliderBlocker(m_slider);
        if (intensity.hasValue()) {
            m_spinBox->setValue(intensity.value());
            m_slider->setLevel(float(intensity.value()) / 255.0f);
        } else {
            m_spinBox->setValue(0);
            m_spinBox->clear();
            m_slider->clearLevel();
        }
    }
    updateRange();
    setHasValue(!intensity.isEmpty());
}

void IntensityEditorCardWidget::onSpinBoxValue(int value)
{
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setLevel(float(value) / 255.0f);
    }
    if (m_editor)
        m_editor->setIntensity(std::uint8_t(value));
}

void IntensityEditorCardWidget::onSliderLevel(float level)
{
    const auto value = std::uint8_t(int(0.5 + 255.0 * double(level)));
    {
        const QSignalBlocker blocker(m_spinBox);
        m_spinBox->setValue(value);
    }
    if (m_editor)
        m_editor->setIntensity(value);
}
