/*
 * Tracks whether a count has reached its goal, by way of a transponder on one array whose callback
 * updates the count, and signals only when completion changes.
 */
#include "appengine/guidance/counting_suggestion.h"

#include "archive/transponders.h"

#include <QCoreApplication>

// The watcher is built from m_definition, not from the moved-from parameter, which requires
// m_definition to be declared before it.
CountingSuggestion::CountingSuggestion(Definition definition)
    : m_definition(std::move(definition))
    , m_watcher(std::make_unique<Archive::ArrayTransponder>(m_definition.arrayId, 0))
{
    m_watcher->callback = [this](const Archive::ArrayChangeSignal& signal) { onArrayChanged(signal); };
    m_count = m_definition.count ? m_definition.count() : 0;
}

CountingSuggestion::~CountingSuggestion() = default;

QString CountingSuggestion::title() const
{
    return QCoreApplication::translate(m_definition.context, m_definition.title);
}

QString CountingSuggestion::description() const
{
    return m_definition.description ? m_definition.description() : QString();
}

bool CountingSuggestion::isComplete() const
{
    return m_definition.complete && m_definition.complete(m_count);
}

void CountingSuggestion::onArrayChanged(const Archive::ArrayChangeSignal& signal)
{
    // Taken before m_count changes, since isComplete() reads it. With a goal of 3, going from 2 to
    // 3 signals true, 3 to 4 nothing, and 3 to 2 false.
    const bool wasComplete = isComplete();
    const std::int64_t before = m_count;
    m_count = m_definition.recount ? m_definition.recount(signal, m_count) : m_definition.count();
    if (m_count != before && isComplete() != wasComplete)
        emit completeChanged(isComplete());
}
