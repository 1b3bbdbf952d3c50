/*
 * Passes the colour panels' reads, edits and releases on to the live editor and keeps one piece of
 * state of its own, the set of functions the selection can edit, which refreshEditableFunctions
 * fills and functionRanges consults.
 */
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
    // Starts from 64 zero bits, so nothing of an earlier selection stays behind and without an
    // editor the set is empty.
    m_functions.resize(64);
    if (m_editor)
        m_editor->getEditableFunctions(selected ? SelectionRequestMask : 0u, m_functions);
    // Bits 0 to 4 are cleared whatever the editor reported, so functionRanges gives no ranges for
    // those functions.
    for (std::uint32_t f = 0; f < FirstExtendedFunction && f < m_functions.size(); ++f)
        m_functions.reset(f);
    emit editableFunctionsChanged();
}

std::vector<ExtendedFunctionEditor::Range> ExtendedFunctionEditor::functionRanges(std::uint32_t functionId) const
{
    std::vector<Range> ranges;
    if (!m_editor || !Pellin::safeBitvectorTest(m_functions, functionId))
        return ranges;
    std::vector<Editor::ParamRangeInfo> infos;
    m_editor->getEditableParamRanges(functionId, infos);
    ranges.reserve(infos.size());
    for (const auto& [name, width, flags] : infos)
        ranges.push_back({name, width, flags});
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
    if (!m_editor)
        return 0;
    const int result = m_editor->setValue(functionId, value);
    // The result is a set of flags, so one bit is tested. Qt drops the queued call if this object
    // is destroyed before it runs.
    if (result & Editor::PairedRangesChanged)
        QMetaObject::invokeMethod(this, &ExtendedFunctionEditor::refreshEditableFunctions, Qt::QueuedConnection);
    return result;
}

int ExtendedFunctionEditor::releaseFunction(std::uint32_t functionId)
{
    return m_editor ? m_editor->releaseFunction(functionId) : 0;
}
