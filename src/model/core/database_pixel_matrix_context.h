#pragma once

// Reads fixtures (array 2) of a database as the calling thread sees it, with
// the pixel layout of their models' visible elements.

#include "archive/object_base.h"
#include "model/core/pixel_matrix_context.h"

class DatabasePixelMatrixContext : public PixelMatrixContext
{
public:
    explicit DatabasePixelMatrixContext(Archive::DatabaseId databaseId = 0)
        : m_databaseId(databaseId)
    {
    }
    bool getFixtureLayout(Archive::ObjectId fixtureId, FixtureLayout& layout) const override;

private:
    Archive::DatabaseId m_databaseId;
};
