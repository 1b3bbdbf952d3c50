/*
 * Carries colours both ways between the picker and the ICMY editor: a pick goes through
 * onColourPicked to the editor, and the editor's valuesChanged comes back through refresh.
 * m_sending is set during the outgoing call, so that refresh can tell an answer from an outside
 * change.
 */
#include "widgets/scene/icmy_editor_widget.h"

#include "editors/icmy_editor.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_spin_box.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

IcmyEditorWidget::IcmyEditorWidget(IcmyEditor* editor, ColourPaletteModel& palettes, QWidget* parent)
    : EditorCardWidget(parent)
    , m_editor(editor)
    , m_picker(new ColourPicker(palettes))
{
    setObjectName(QStringLiteral("colourCard"));
    m_picker->setObjectName(QStringLiteral("colourPicker"));
    connect(m_picker, &ColourPicker::colourChanged, this, &IcmyEditorWidget::onColourPicked);
    auto* layout = new QVBoxLayout(content());
    layout->addWidget(m_picker);
    if (m_editor) {
        connect(m_editor, &IcmyEditor::valuesChanged, this, &IcmyEditorWidget::refresh);
        connect(m_editor, &IcmyEditor::editableFunctionsChanged, this, &IcmyEditorWidget::followEditableParts);
    }
    // The signal tells only later changes, so the starting state is read here; the colours wait
    // for the first valuesChanged.
    followEditableParts();
}

IcmyEditorWidget::~IcmyEditorWidget() = default;

void IcmyEditorWidget::clear()
{
    // The picker is not touched here; it follows through refresh when the editor tells
    // valuesChanged.
    if (m_editor)
        m_editor->clear();
}

void IcmyEditorWidget::retranslate()
{
    EditorCardWidget::retranslate();
    // The tooltip is translated when it is set, so a new language needs it set again.
    followEditableParts();
}

void IcmyEditorWidget::followEditableParts()
{
    const bool levelApart = m_editor && (m_editor->editable() & IcmyEditor::IntensityPart);
    // The context is named because this class has no Q_OBJECT: tr() would look the text up under a
    // base class.
    const QString why = levelApart ? QCoreApplication::translate(
                                         "IcmyEditorWidget", "The level of these fixtures is set on the intensity card.")
                                   : QString();
    for (QWidget* control : {static_cast<QWidget*>(m_picker->spinBox(ColourPicker::IntensityLevel)),
                             static_cast<QWidget*>(m_picker->slider(ColourPicker::IntensityLevel)),
                             static_cast<QWidget*>(m_picker->verticalIntensitySlider())}) {
        if (!control)
            continue;
        control->setEnabled(!levelApart);
        control->setToolTip(why);
    }
}

void IcmyEditorWidget::refresh()
{
    if (!m_editor)
        return;
    const std::vector<RGBData>& colours = m_editor->colours();
    // A selection without a colour (none selected, a new scene) shows none,
    // not the last colour shown.
    if (!m_sending) {
        // Keeps a colourChanged raised by setColours from reaching onColourPicked, which would
        // send it to the editor as a pick.
        const QSignalBlocker blocker(m_picker);
        m_picker->setColours(colours);
    }
    setHasValue(!colours.empty());
}

void IcmyEditorWidget::onColourPicked(const RGBData& colour)
{
    if (!m_editor)
        return;
    m_sending = true;
    // The flag covers answers that arrive before setColour returns; later ones reach the picker as
    // usual.
    m_editor->setColour(colour);
    m_sending = false;
}
