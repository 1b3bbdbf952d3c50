#pragma once

// A theme context of one interface version: its QML context and the objects
// published in it. The QML context goes first on destruction, so no binding
// runs against objects that are already deleted.

#include "touch/theme_context_data.h"

#include <QQmlContext>

#include <memory>

namespace Touch {

template <class Data>
class ThemeContext : public ThemeContextData
{
public:
    ThemeContext(std::unique_ptr<Data> data, std::unique_ptr<QQmlContext> context)
        : m_data(std::move(data))
        , m_context(std::move(context))
    {
    }
    ThemeContext(const ThemeContext&) = delete;
    ThemeContext& operator=(const ThemeContext&) = delete;

    QQmlContext* getContext() const override { return m_context.get(); }
    Data& data() { return *m_data; }
    const Data& data() const { return *m_data; }

private:
    // Declared before the context, so destroyed after it.
    std::unique_ptr<Data> m_data;
    std::unique_ptr<QQmlContext> m_context;
};

} // namespace Touch
