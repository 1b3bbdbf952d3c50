#pragma once

// The numbered table of a tag mapping: a filled slot shows its tag's name;
// drops carry tag identifiers.

#include "helpers/configure_interaction_bindings/transform_lookup_model.h"

class TagLookupModel : public TransformLookupModel
{
    Q_OBJECT

public:
    static const char* const MimeType;

    explicit TagLookupModel(QObject* parent = nullptr);
    ~TagLookupModel() override;

signals:
    void tagIdsChanged(const std::vector<std::uint32_t>& tagIds);

protected:
    QString objectName(std::uint32_t id) const override;
};
