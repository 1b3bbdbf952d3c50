#include "helpers/configure_interaction_bindings/tag_lookup_model.h"

#include "text_utils/text_utils.h"

const char* const TagLookupModel::MimeType = "application/x-com-lumericontrols-tagids";

TagLookupModel::TagLookupModel(QObject* parent)
    : TransformLookupModel(QString::fromLatin1(MimeType), parent)
{
    connect(this, &TransformLookupModel::objectIdsChanged, this, &TagLookupModel::tagIdsChanged);
}

TagLookupModel::~TagLookupModel() = default;

QString TagLookupModel::objectName(std::uint32_t id) const
{
    return TextUtils::tagName(id);
}
