#pragma once

// The colour panels' face on the further functions of the live editor's
// selection (amber, white and every function above the colour temperature):
// which of them the selection can edit, their named ranges and values on
// each selected element, and setting or releasing them. Intensity, cyan,
// magenta, yellow and colour temperature are never among them; the ICMY and
// direct colour faces present those.

#include "editor/value_spec.h"
#include "pellin_core/id_set.h"

#include <QObject>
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

    // One editable range of a function: its name (may be empty), the largest
    // number shown for a position in it and the editor's range flags.
    struct Range
    {
        QString name;
        std::uint32_t width = 0;
        std::uint8_t flags = 0;
    };
    // The ranges of an editable function, in the editor's order. The reading
    // and setting operations are virtual so that a card can be shown ranges
    // and values that no fixture model of a project gives.
    virtual std::vector<Range> functionRanges(std::uint32_t functionId) const;
    // The function's value on each selected element.
    virtual std::vector<ValueSpec> functionValues(std::uint32_t functionId) const;
    // The editor's result flags. When the edit changed the ranges of a
    // paired function the set is read again once control is back in the
    // event loop, so that the card that sent it is not rebuilt under itself.
    virtual int setFunctionValue(std::uint32_t functionId, const ValueSpec& value);
    virtual int releaseFunction(std::uint32_t functionId);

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
