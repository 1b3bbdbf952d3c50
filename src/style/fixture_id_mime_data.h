#pragma once

// The drag data of one fixture of the project: its id and the key of its
// model, so that a receiver of fixture types takes it too.

#include "style/fixture_model_key_mime_data.h"

#include <cstdint>

class FixtureIdMimeData : public FixtureModelKeyMimeData
{
    Q_OBJECT

public:
    // Reads the fixture and its model's key in the open project: an id that
    // names no fixture gives no fixture (-1), a fixture without a model no key.
    explicit FixtureIdMimeData(std::int32_t fixtureId);

    // -1: none.
    std::int32_t fixtureId() const { return m_fixtureId; }

    bool hasFormat(const QString& format) const override;

private:
    std::int32_t m_fixtureId = -1;
};
