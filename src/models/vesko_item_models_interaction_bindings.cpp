/*
 * Keeps a row for each interaction binding and, beside the rows, a map from object id to the
 * problems found when that binding was last checked. Reloads and edits update the rows through the
 * base model first and the map second; data() only reads the map, so a painting view never starts
 * a check. Reload, clear and edit each note whether the project had errors before they touch the
 * map and compare afterwards, so the signal speaks for the project as a whole and not for a row.
 */
#include "models/vesko_item_models_interaction_bindings.h"

#include "appengine/flavours/flavour_definition.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/interfaces/interaction_binding.h"
#include "models/interaction_texts.h"

namespace VeskoItemModels {

InteractionBindings::InteractionBindings(const FlavourDefinition& flavour, QObject* parent)
    : ArchiveObjectModel(parent), m_flavour(flavour)
{
}

InteractionBindings::~InteractionBindings() = default;

QVariant InteractionBindings::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole)
        return rowText(index);
    if (role == ValidRole || role == ErrorTextRole || role == Qt::ToolTipRole) {
        // The map is keyed by object id, not by row, so entries stay right when rows move. A
        // binding without an entry falls through to the base model for these three roles.
        const auto found = m_errors.find(std::uint32_t(entryAt(index.row()).objectId));
        if (found != m_errors.end()) {
            if (role == ValidRole)
                return found->second.flags == 0;
            if (role == ErrorTextRole)
                return found->second.text;
            // The names come from devices and the project: plain text in rich text.
            const QString name = rowText(index).toHtmlEscaped();
            // A checked binding without problems still gets a tooltip, its name in bold with no
            // second line. The error text role returns its text unescaped, while here it is
            // escaped, because the tooltip is rich text.
            if (found->second.flags == 0)
                return QStringLiteral("<b>%1</b>").arg(name);
            return QStringLiteral("<b>%1</b><br>%2").arg(name, found->second.text.toHtmlEscaped());
        }
    }
    return ArchiveObjectModel::data(index, role);
}

QString InteractionBindings::rowText(const QModelIndex& index) const
{
    // The two ends alone read the same for a toggle and a level; what the
    // binding does with the input is said after them. Worded when asked, so
    // that a scene or tag the transform names reads as it is called now.
    const QString ends = ArchiveObjectModel::data(index, Qt::DisplayRole).toString();
    // The lookup is by id on every call; if the binding is not found, or its transform has no
    // wording, the row shows its two ends alone.
    const auto binding = Archive::findObject<InteractionBinding>(entryAt(index.row()).objectId, 0);
    const QString does = binding ? Interactions::transformText(binding->getTransform()) : QString();
    return does.isEmpty() ? ends : tr("%1: %2").arg(ends, does);
}

bool InteractionBindings::hasBindingErrors() const
{
    for (const auto& [id, problem] : m_errors)
        if (problem.flags != 0)
            return true;
    return false;
}

// The earlier answer has to be taken before the map is altered. Going from two faulty bindings to
// one emits nothing, since the answer stays true; going from one to none emits.
void InteractionBindings::announceIfChanged(bool before)
{
    if (before != hasBindingErrors())
        emit bindingErrorsChanged();
}

void InteractionBindings::reload()
{
    const bool before = hasBindingErrors();
    const GpioProperties& gpio = *m_flavour.gpio;
    resetFrom<InteractionBinding>(InteractionBinding::_getArrayId(), 0, [&gpio](const InteractionBinding& binding) {
        return Interactions::bindingText(std::int32_t(binding.getObjectId()), gpio);
    });
    m_errors.clear();
    // This walks the model's rows, so it has to come after the rows were reset.
    rebuildErrors();
    announceIfChanged(before);
}

void InteractionBindings::clear()
{
    const bool before = hasBindingErrors();
    ArchiveObjectModel::clear();
    m_errors.clear();
    // An empty map always answers false, so there is a change to tell of only if there were errors
    // before.
    if (before)
        emit bindingErrorsChanged();
}

InteractionBindings::Problem InteractionBindings::problemOf(Archive::ObjectId id)
{
    Problem problem;
    // Counted even when the id finds no binding; the result then has no flags and no text.
    ++m_validations;
    if (const auto binding = Archive::findObject<InteractionBinding>(id, 0))
        problem.flags = binding->validate();
    if (problem.flags != 0)
        problem.text = InteractionBinding::getProblemText(problem.flags);
    return problem;
}

void InteractionBindings::rebuildErrors()
{
    m_errors.clear();
    for (int row = 0; row < rowCount(); ++row) {
        const Archive::ObjectId id = entryAt(row).objectId;
        m_errors[std::uint32_t(id)] = problemOf(id);
    }
}

void InteractionBindings::onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    const bool before = hasBindingErrors();
    applyArrayChange(signal, [this](Archive::ObjectId id) { return Interactions::bindingText(std::int32_t(id), *m_flavour.gpio); });
    // A binding's problems are its own (its two ends and its transform):
    // only the changed bindings are checked again.
    if (const auto& changes = signal.getChanges()) {
        for (const Archive::ArrayObjectChange& change : *changes) {
            const auto id = std::uint32_t(change.objectId);
            // A removed binding must leave the map as well, or its old flags would keep
            // hasBindingErrors() true with no row to show for it.
            if (!change.after.holdsObject())
                m_errors.erase(id);
            else
                m_errors[id] = problemOf(change.objectId);
        }
    }
    announceIfChanged(before);
}

void InteractionBindings::retranslate()
{
    refreshTexts();
    // The stored flags do not depend on the language, so the texts are worded again from them
    // without another check, and validationCount() stays as it was.
    for (auto& [id, problem] : m_errors)
        problem.text = problem.flags ? InteractionBinding::getProblemText(problem.flags) : QString();
}

void InteractionBindings::refreshTexts()
{
    // Views read the new names the next time they ask; nothing is announced.
    for (int row = 0; row < rowCount(); ++row) {
        const Entry& entry = entryAt(row);
        replaceEntry(entry.objectId, Interactions::bindingText(std::int32_t(entry.objectId), *m_flavour.gpio),
                     entry.object);
    }
}

} // namespace VeskoItemModels
