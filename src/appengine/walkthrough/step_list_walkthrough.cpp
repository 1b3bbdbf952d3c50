/*
 * Serves a walkthrough from a stored Definition, which each Sequence reads through a reference, so
 * a sequence must not outlive the walkthrough that made it.
 */
#include "appengine/walkthrough/step_list_walkthrough.h"

#include "appengine/walkthrough/walkthrough_availability.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QCoreApplication>

StepListWalkthrough::Sequence::Sequence(const Definition& definition)
    : WalkthroughSequence(definition.steps.size(), definition.navigable)
    , m_definition(definition)
{
}

// Translated on each call, not stored, so the title follows the translators installed at that
// moment.
QString StepListWalkthrough::Sequence::title() const
{
    return QCoreApplication::translate(m_definition.context, m_definition.title);
}

void StepListWalkthrough::Sequence::prepare()
{
    if (m_definition.prepare)
        m_definition.prepare();
}

// A null result can mean an index past the end or an empty maker: with three steps, index 3 gives
// null. Otherwise each call runs the maker again.
std::unique_ptr<WalkthroughStep> StepListWalkthrough::Sequence::createStep(std::size_t index)
{
    if (index >= m_definition.steps.size() || !m_definition.steps[index])
        return nullptr;
    return m_definition.steps[index]();
}

StepListWalkthrough::StepListWalkthrough(Definition definition, std::unique_ptr<WalkthroughAvailability> availability)
    : Walkthrough(std::move(availability))
    , m_definition(std::move(definition))
{
}

StepListWalkthrough::~StepListWalkthrough() = default;

QString StepListWalkthrough::title() const
{
    return QCoreApplication::translate(m_definition.context, m_definition.title);
}

std::unique_ptr<WalkthroughSequence> StepListWalkthrough::makeSequence()
{
    return std::make_unique<Sequence>(m_definition);
}
