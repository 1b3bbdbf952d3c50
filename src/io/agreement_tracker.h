#pragma once

// Whether a series of values are all equal (the fixture model, patch point,
// footprint or fixture of discovered devices, the rotation of fixtures on the
// plan): the first value seen and whether every later one matched it.

namespace LxEngine {

template <class T>
class AgreementTracker
{
public:
    enum State { Nothing = 0, Different = 1, AllEqual = 2 };

    void add(const T& value)
    {
        if (m_state == Nothing) {
            m_value = value;
            m_state = AllEqual;
        } else if (m_state == AllEqual && !(value == m_value)) {
            m_state = Different;
        }
    }

    State state() const { return m_state; }
    bool allEqual() const { return m_state == AllEqual; }
    bool differs() const { return m_state == Different; }
    // The first value seen (meaningful unless the state is Nothing).
    const T& value() const { return m_value; }

private:
    T m_value {};
    State m_state = Nothing;
};

} // namespace LxEngine
