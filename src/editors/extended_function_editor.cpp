#include "editors/extended_function_editor.h"

#include "editor/editor.h"

namespace {

// The groups of editable-function entries the face asks for while
// something is selected.
constexpr std::uint32_t SelectionRequestMask = 0x7F;

} // namespace

ExtendedFunctionEditor::ExtendedFunctionEditor(Editor* editor, QObject* parent)
    : QObject(parent)
    , m_editor(editor)
{
}

ExtendedFunctionEditor::~ExtendedFunctionEditor() = default;

void ExtendedFunctionEditor::refreshEditableFunctions()
{
    const bool selected = m_editor && (m_editor->dmxSelection().any() || m_editor->daliSelection().any());
    m_functions.clear();
    m_functions.resize(64);
    if (m_editor)
        m_editor->getEditableFunctions(selected ? SelectionRequestMask : 0u, m_functions);
    for (std::uint32_t f = 0; f < FirstExtendedFunction && f < m_functions.size(); ++f)
        m_functions.reset(f);
    emit editableFunctionsChanged();
}

QList<QPair<QString, std::uint32_t>> ExtendedFunctionEditor::functionRanges(std::uint32_t functionId) const
{
    QList<QPair<QString, std::uint32_t>> ranges;
    if (!m_editor || !Pellin::safeBitvectorTest(m_functions, functionId))
        return ranges;
    std::vector<Editor::ParamRangeInfo> infos;
    m_editor->getEditableParamRanges(functionId, infos);
    for (const auto& [name, width, flags] : infos) {
        (void)flags;
        ranges.append({name, width});
    }
    return ranges;
}

std::vector<ValueSpec> ExtendedFunctionEditor::functionValues(std::uint32_t functionId) const
{
    std::vector<ValueSpec> values;
    if (m_editor)
        m_editor->getValues(functionId, values);
    return values;
}

int ExtendedFunctionEditor::setFunctionValue(std::uint32_t functionId, const ValueSpec& value)
{
    return m_editor ? m_editor->setValue(functionId, value) : 0;
}

int ExtendedFunctionEditor::releaseFunction(std::uint32_t functionId)
{
    return m_editor ? m_editor->releaseFunction(functionId) : 0;
}
