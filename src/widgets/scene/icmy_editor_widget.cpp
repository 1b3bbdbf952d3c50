#include "widgets/scene/icmy_editor_widget.h"

#include "editors/icmy_editor.h"
#include "pellin_widgets/colour/colour_picker.h"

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
    if (m_editor)
        connect(m_editor, &IcmyEditor::valuesChanged, this, &IcmyEditorWidget::refresh);
}

IcmyEditorWidget::~IcmyEditorWidget() = default;

void IcmyEditorWidget::clear()
{
    if (m_editor)
        m_editor->clear();
}

void IcmyEditorWidget::refresh()
{
    if (!m_editor)
        return;
    const std::vector<RGBData>& colours = m_editor->colours();
    if (!m_sending && !colours.empty()) {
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
    m_editor->setColour(colour);
    m_sending = false;
}
