#include "widgets/lazy_properties_page.h"

#include <QVBoxLayout>

#include <utility>

LazyPropertiesPage::LazyPropertiesPage(Builder builder, QWidget* parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

LazyPropertiesPage::~LazyPropertiesPage() = default;

QWidget* LazyPropertiesPage::view()
{
    if (m_view || !m_builder)
        return m_view;
    // Taken first: a builder that asks for the view again gets none, not a
    // second build.
    const Builder builder = std::exchange(m_builder, nullptr);
    m_view = builder(*this);
    emit built(m_view);
    return m_view;
}
