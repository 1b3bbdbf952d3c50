#pragma once

// The numbered table of a scene mapping: a filled slot shows its scene's
// name; drops carry scene identifiers.

#include "helpers/configure_interaction_bindings/transform_lookup_model.h"

class SceneLookupModel : public TransformLookupModel
{
    Q_OBJECT

public:
    static const char* const MimeType;

    explicit SceneLookupModel(QObject* parent = nullptr);
    ~SceneLookupModel() override;

signals:
    void sceneIdsChanged(const std::vector<std::uint32_t>& sceneIds);

protected:
    QString objectName(std::uint32_t id) const override;
};
