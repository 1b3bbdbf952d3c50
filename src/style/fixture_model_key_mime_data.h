#pragma once

// The drag data of a fixture type: its model key. Offers the fixture type
// name only for a key that names a model and a mode; a key without one is
// nothing a receiver could place.

#include "model/core/fixture_model_key.h"

#include <QMimeData>

class FixtureModelKeyMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit FixtureModelKeyMimeData(const FixtureModelKey& key) : m_key(key) {}

    const FixtureModelKey& key() const { return m_key; }

    bool hasFormat(const QString& format) const override;

private:
    FixtureModelKey m_key;
};
