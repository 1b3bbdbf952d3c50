#include "model/core/gradient.h"

struct Gradient::Data
{
};

const std::shared_ptr<const Gradient::Data>& Gradient::nullData()
{
    static const std::shared_ptr<const Data> empty = std::make_shared<const Data>();
    return empty;
}

Gradient::Gradient()
    : m_data(nullData())
{
}

bool Gradient::isNull() const
{
    return m_data == nullData();
}
