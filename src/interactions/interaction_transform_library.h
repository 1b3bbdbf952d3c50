#pragma once

// The transforms an interaction binding can apply between its source and its
// target, by name.

#include <QStringList>

class InteractionTransformLibrary
{
public:
    explicit InteractionTransformLibrary();
    ~InteractionTransformLibrary();

    const QStringList& names() const { return m_names; }

private:
    QStringList m_names;
};
