/*
 * Builds labels from a prefix held by each object and a zero-based index, with both classes
 * passing through numberedLabel so that dial and GPIO numbering cannot drift apart.
 */
#pragma once

// Rotary-dial and GPIO labels of the editions: a fixed prefix and the
// decimal form of index + 1, no upper bound.

#include "appengine/flavours/gpio_properties.h"
#include "appengine/flavours/rotary_dial_properties.h"

namespace Flavours {

inline QString numberedLabel(const QString& prefix, unsigned index)
{
    // Widened before the addition: with a 32-bit unsigned, index 4294967295 gives 4294967296
    // instead of wrapping to 0.
    return prefix + QString::number(static_cast<qulonglong>(index) + 1);
}

class PrefixRotaryDial : public RotaryDialProperties
{
public:
    PrefixRotaryDial(QString run, QString programPrefix) : m_run(std::move(run)), m_prefix(std::move(programPrefix))
    {
    }
    QString runPositionLabel() const override { return m_run; }
    int programPositionCount() const override { return 4; }
    // The position is not checked against the count of 4: positions 0 to 3 read prefix1 to
    // prefix4, and 4 would still yield prefix5.
    QString programPositionLabel(unsigned position) const override { return numberedLabel(m_prefix, position); }

private:
    QString m_run;
    QString m_prefix;
};

class PrefixGpio : public GpioProperties
{
public:
    PrefixGpio(QString input, QString output) : m_input(std::move(input)), m_output(std::move(output)) {}
    QString inputLabel(unsigned index) const override { return numberedLabel(m_input, index); }
    QString outputLabel(unsigned index) const override { return numberedLabel(m_output, index); }

private:
    QString m_input;
    QString m_output;
};

} // namespace Flavours
