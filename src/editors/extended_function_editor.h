#pragma once

// The colour panels' face on the further functions of the live editor's
// selection (amber, white and every function above the colour temperature):
// which of them the selection can edit, their named ranges and values on
// each selected element, and setting or releasing them. Intensity, cyan,
// magenta, yellow and colour temperature are never among them; the ICMY and
// direct colour faces present those.

#include "editor/value_spec.h"
#include "pellin_core/id_set.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class Editor;

class ExtendedFunctionEditor : public QObject
{
    Q_OBJECT

public:
    // Functions 0 to 4 belong to the other colour faces.
    static constexpr std::uint32_t FirstExtendedFunction = 5;

    // The editor is not owned and outlives this face.
    explicit ExtendedFunctionEditor(Editor* editor, QObject* parent = nullptr);
    ~ExtendedFunctionEditor() override;

    // Reads the editable functions of the selection again; always tells
    // editableFunctionsChanged, also when the selection is empty.
    void refreshEditableFunctions();
    const Pellin::Bitvector& editableFunctions() const { return m_functions; }

    // The named ranges of an editable function: (name, width).
    QList<QPair<QString, std::uint32_t>> functionRanges(std::uint32_t functionId) const;
    // The function's value on each selected element.
    std::vector<ValueSpec> functionValues(std::uint32_t functionId) const;
    // The editor's result flags.
    int setFunctionValue(std::uint32_t functionId, const ValueSpec& value);
    int releaseFunction(std::uint32_t functionId);

    // The values changed (an undo, a new look): tells valuesChanged.
    void notifyValuesChanged() { emit valuesChanged(); }

signals:
    void editableFunctionsChanged();
    void valuesChanged();

private:
    // The process's editor may be replaced; this face then edits nothing.
    QPointer<Editor> m_editor;
    Pellin::Bitvector m_functions;
};
