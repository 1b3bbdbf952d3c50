#pragma once

// The progress and the outcome of an import of a partner processor's
// configuration.

#include "partner_integration/korv_object.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

struct KorvImportProgress
{
    std::int32_t value = 0;
    std::int32_t total = 0;
    // The kind being imported; absent when the proxy names none.
    std::optional<Korv::ObjectType> type;
};

// An error text, or the imported objects.
class KorvImportResult
{
public:
    KorvImportResult() = default;
    explicit KorvImportResult(QString error)
        : m_value(std::move(error))
    {
    }
    explicit KorvImportResult(Korv::ObjectPtrVec objects)
        : m_value(std::move(objects))
    {
    }

    bool isError() const { return m_value.index() == 0; }
    QString errorMessage() const { return isError() ? std::get<0>(m_value) : QString(); }
    Korv::ObjectPtrVec objects() const { return isError() ? Korv::ObjectPtrVec{} : std::get<1>(m_value); }
    std::size_t objectCount() const { return isError() ? 0 : std::get<1>(m_value).size(); }

private:
    std::variant<QString, Korv::ObjectPtrVec> m_value;
};

Q_DECLARE_METATYPE(KorvImportProgress)
Q_DECLARE_METATYPE(KorvImportResult)
