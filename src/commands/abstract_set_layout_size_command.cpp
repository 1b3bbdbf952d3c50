#include "commands/abstract_set_layout_size_command.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/layout.h"
#include "operations/layout_operations.h"
#include "operations/operation_messages.h"

#include <QCoreApplication>
#include <QSize>

#include <algorithm>

AbstractSetLayoutSizeCommand::AbstractSetLayoutSizeCommand(const QString& text, LayoutSizeAdjuster adjuster,
                                                           TarnelOperations::OperationMessages* messages,
                                                           QUndoCommand* parent)
    : ArchiveCommand(text, parent)
    , m_adjust(std::move(adjuster))
    , m_messages(messages)
{
}

AbstractSetLayoutSizeCommand::Size AbstractSetLayoutSizeCommand::currentSize(std::uint32_t layoutId)
{
    const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
    if (!layout)
        return {};
    const QSize size = layout->getProperties().size;
    return {size.width(), size.height()};
}

void AbstractSetLayoutSizeCommand::propose(std::uint32_t layoutId, Size proposal)
{
    if (!Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(layoutId)))
        return;
    // A pusher without an adjuster wants the size as given.
    if (m_adjust)
        m_adjust(layoutId, proposal.width, proposal.height);
    if (proposal != currentSize(layoutId))
        m_sizes[layoutId] = proposal;
}

bool AbstractSetLayoutSizeCommand::sameLayouts(const AbstractSetLayoutSizeCommand& other) const
{
    return m_sizes.size() == other.m_sizes.size()
           && std::equal(m_sizes.begin(), m_sizes.end(), other.m_sizes.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

bool AbstractSetLayoutSizeCommand::isValid() const
{
    if (m_sizes.empty())
        return false;
    for (const auto& [layoutId, size] : m_sizes) {
        if (size.width < 1 || size.height < 1) {
            refuse(
                QCoreApplication::translate("AbstractSetLayoutSizeCommand", "The new layout dimensions are too small."),
                QCoreApplication::translate("AbstractSetLayoutSizeCommand", "The minimum layout dimensions are %1 mm x %2 mm")
                    .arg(1)
                    .arg(1));
            return false;
        }
        const std::int64_t limit =
            UsageTracker::isLayoutUsedByController(layoutId) ? ControllerLayoutLimit : LayoutLimit;
        if (size.width > limit || size.height > limit) {
            refuse(
                QCoreApplication::translate("AbstractSetLayoutSizeCommand", "The new layout dimensions are too large."),
                QCoreApplication::translate("AbstractSetLayoutSizeCommand", "The maximum layout dimensions are %1 mm x %2 mm")
                    .arg(limit)
                    .arg(limit));
            return false;
        }
    }
    return true;
}

void AbstractSetLayoutSizeCommand::refuse(const QString& text, const QString& detail) const
{
    if (m_messages)
        m_messages->show({this->text(), text, detail, TarnelOperations::OperationMessages::Icon::Warning});
}

void AbstractSetLayoutSizeCommand::swap()
{
    // Only valid commands run: every recorded side fits in 32 bits.
    for (auto& [layoutId, size] : m_sizes) {
        QSize exchanged(static_cast<int>(size.width), static_cast<int>(size.height));
        TarnelOperations::swapLayoutSize(layoutId, exchanged);
        size = {exchanged.width(), exchanged.height()};
    }
}
