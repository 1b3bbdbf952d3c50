#include "widgets/scene/colour_temperature_editor_card_widget.h"

#include "editors/icmy_editor.h"
#include "pellin_widgets/input/locale_number_text.h"
#include "widgets/colour/colour_temperature_widget.h"

#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// A kelvin figure in the locale's digits, as the card's box writes its number.
QString kelvinText(const QLocale& locale, std::int64_t kelvin)
{
    return LocaleNumberText::limit(locale, double(kelvin), 0);
}

} // namespace

ColourTemperatureEditorCardWidget::ColourTemperatureEditorCardWidget(IcmyEditor* editor, QWidget* parent)
    : EditorCardWidget(parent)
    , m_editor(editor)
    , m_control(new ColourTemperatureWidget(this))
    , m_rangeNote(new QLabel(this))
{
    setObjectName(QStringLiteral("colourTemperatureCard"));
    connect(m_control, &ColourTemperatureWidget::valueChanged, this, &ColourTemperatureEditorCardWidget::onTemperature);
    m_rangeNote->setObjectName(QStringLiteral("colourTemperatureRangeNote"));
    m_rangeNote->setWordWrap(true);
    m_rangeNote->hide();
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(m_control, 0);
    layout->addWidget(m_rangeNote, 0);
    if (m_editor)
        connect(m_editor, &IcmyEditor::valuesChanged, this, &ColourTemperatureEditorCardWidget::refresh);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // Nothing read yet: the control is empty until the editor first tells.
    m_control->clearValue();
}

ColourTemperatureEditorCardWidget::~ColourTemperatureEditorCardWidget() = default;

void ColourTemperatureEditorCardWidget::clear()
{
    if (m_editor)
        m_editor->clear();
}

void ColourTemperatureEditorCardWidget::onTemperature(std::uint8_t level)
{
    if (m_editor)
        m_editor->setColourTemperature(level);
}

void ColourTemperatureEditorCardWidget::refresh()
{
    if (!m_editor)
        return;
    showRange(m_editor->kelvinRange());
    const CommonValue<std::uint8_t>& temperature = m_editor->temperature();
    if (temperature.hasValue())
        m_control->setValue(temperature.value());
    else
        m_control->clearValue();
    setHasValue(!temperature.isEmpty());
}

void ColourTemperatureEditorCardWidget::showRange(const CommonValue<Pellin::ColourTemperatureRange>& range)
{
    // A level is a share of each fixture's own range: with ranges that
    // differ, the kelvin shown are the first fixture's, and the card says so.
    QString note;
    if (range.hasValue() && !range.value().isValid())
        note = tr("These fixtures' colour-temperature range (%1 K to %2 K) is not a range: the card shows "
                  "%3 K to %4 K until it is set in the fixtures' properties.")
                   .arg(kelvinText(locale(), range.value().warmest), kelvinText(locale(), range.value().coolest),
                        kelvinText(locale(), Pellin::ColourTemperatureRange::DefaultWarmest),
                        kelvinText(locale(), Pellin::ColourTemperatureRange::DefaultCoolest));
    else if (range.isMixed())
        note = tr("The selected fixtures have different colour-temperature ranges: each takes the same share of "
                  "its own range, shown here in kelvin for the first of them.");
    // A range is set only where the fixture keeps one (a DALI fixture's
    // properties); the others' type gives none, which the user is told
    // rather than shown limits as though they were the fixtures' own.
    const bool standardTaken = range.hasValue() && range.value() == Pellin::ColourTemperatureRange::standard()
                               && m_editor->anyWithoutOwnKelvinRange();
    if (standardTaken)
        note = tr("These fixtures' type gives no colour-temperature range: the card shows the standard range of "
                  "%1 K to %2 K.")
                   .arg(kelvinText(locale(), Pellin::ColourTemperatureRange::DefaultWarmest),
                        kelvinText(locale(), Pellin::ColourTemperatureRange::DefaultCoolest));
    else if (range.isMixed() && m_editor->anyWithoutOwnKelvinRange())
        note += QLatin1Char(' ')
                + tr("Those whose type gives no range take the standard one, %1 K to %2 K.")
                      .arg(kelvinText(locale(), Pellin::ColourTemperatureRange::DefaultWarmest),
                           kelvinText(locale(), Pellin::ColourTemperatureRange::DefaultCoolest));
    m_rangeNote->setText(note);
    m_rangeNote->setVisible(!note.isEmpty());
    const CommonValue<QString>& type = m_editor->kelvinTypeName();
    m_control->setFixtureTypeName(type.hasValue() ? type.value() : QString());
    if (range.hasValue())
        m_control->setRange(range.value(), standardTaken ? ColourTemperatureWidget::RangeOrigin::Standard
                                                         : ColourTemperatureWidget::RangeOrigin::Fixtures);
    else if (range.isMixed())
        m_control->setRange(m_editor->firstKelvinRange());
}
