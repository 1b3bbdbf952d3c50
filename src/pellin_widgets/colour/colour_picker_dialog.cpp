/*
 * Wraps the colour picker in a dialog with Ok and Cancel and, if a swatch is active, a strip to
 * pick its colours from. m_colour follows each single colour that is set, edited or picked from
 * the strip, and edits are also passed on at once through colourChanged. Ok adds m_colour to the
 * active swatch; Cancel adds nothing.
 */
#include "pellin_widgets/colour/colour_picker_dialog.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_swatch.h"
#include "pellin_widgets/colour/colour_swatch_widget.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ColourPickerDialog::ColourPickerDialog(ColourPaletteModel& palettes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Colour Picker"));
    m_picker = new ColourPicker(palettes, this);
    connect(m_picker, &ColourPicker::colourChanged, this, &ColourPickerDialog::onColourChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker, 1);
    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    // The strip is decided on once, at construction, whereas accept asks for the active swatch
    // again.
    if (ColourSwatch* active = ColourSwatch::activeSwatch()) {
        m_swatchWidget = new ColourSwatchWidget(this);
        m_swatchWidget->setSwatch(active);
        connect(m_swatchWidget, &ColourSwatchWidget::colourSelected, this,
                &ColourPickerDialog::onSwatchColourSelected);
        bottom->addWidget(m_swatchWidget);
        bottom->addStretch();
    }
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    clearDefaultButtons();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ColourPickerDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(m_buttons);
    setMinimumWidth(int(Pellin::dpiScaled(340)));
}

void ColourPickerDialog::clearDefaultButtons()
{
    // Enter in a spin box finishes the edit, never the dialog.
    for (QAbstractButton* button : m_buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // Both flags have to go: an auto-default button would become the default again as soon
            // as it got the focus.
            push->setDefault(false);
            push->setAutoDefault(false);
        }
}

void ColourPickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The button box makes its first accept button the default on every show.
    clearDefaultButtons();
}

void ColourPickerDialog::setOptionalComponent(ColourPicker::OptionalComponents components, bool on)
{
    m_picker->setOptionalComponent(components, on);
}

void ColourPickerDialog::setColour(const RGBData& colour)
{
    m_colour = colour;
    m_picker->setColour(colour);
}

void ColourPickerDialog::setColours(const std::vector<RGBData>& colours)
{
    // Several colours have no single value to keep, so m_colour is a default RGBData until an edit
    // or a swatch pick arrives.
    m_colour = RGBData();
    m_picker->setColours(colours);
}

void ColourPickerDialog::onColourChanged(const RGBData& colour)
{
    // Stored before the signal, so that a slot which accepts the dialog at once adds the new
    // colour.
    m_colour = colour;
    emit colourChanged(colour);
}

void ColourPickerDialog::onSwatchColourSelected(const RGBData& colour)
{
    m_colour = colour;
    m_picker->setColour(colour);
}

void ColourPickerDialog::accept()
{
    // The swatch gets the final colour once, here, and not each step of an edit.
    if (ColourSwatch* active = ColourSwatch::activeSwatch())
        active->addColour(m_colour);
    QDialog::accept();
}
