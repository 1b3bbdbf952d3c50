#pragma once

// The project's interaction bindings (object array 53), each named after its
// input and its output (Interactions::bindingText), with the problems that
// keep a binding from running.
// `bindingErrorsChanged` tells whether the project as a whole has binding
// errors after a reload, a clear or an edit changed that answer.

#include "pellin_widgets/models/archive_object_model.h"

#include <cstdint>
#include <map>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class FlavourDefinition;
class InteractionBinding;

namespace VeskoItemModels {

class InteractionBindings : public ArchiveObjectModel
{
    Q_OBJECT

public:
    static constexpr int ValidRole = 258;
    static constexpr int ErrorTextRole = 259;

    explicit InteractionBindings(const FlavourDefinition& flavour, QObject* parent = nullptr);
    ~InteractionBindings() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The open project's bindings (at activation).
    void reload();
    // No rows and no errors (a project closing).
    void clear();
    // Whether any binding cannot run.
    bool hasBindingErrors() const;

    // Texts follow the language in use.
    void retranslate();
    // Follow the open project's edits: rows follow, and the errors are made
    // afresh (one binding's change can mend or break others).
    void onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal);
    // The names mention spaces and tag sets: they are made again, in place.
    void refreshTexts();
    // How many times a binding was checked since construction (each
    // reload checks every binding, an edit only the changed ones).
    std::size_t validationCount() const { return m_validations; }

signals:
    void bindingErrorsChanged();

private:
    struct Problem
    {
        std::uint32_t flags = 0;
        QString text;
    };

    // The row's two ends and, after them, what the binding does.
    QString rowText(const QModelIndex& index) const;
    Problem problemOf(Archive::ObjectId id);
    void rebuildErrors();
    void announceIfChanged(bool before);

    const FlavourDefinition& m_flavour;
    std::map<std::uint32_t, Problem> m_errors;
    std::size_t m_validations = 0;
};

} // namespace VeskoItemModels
