/*
 * Keeps three texts behind numeric ids; text() hands out the storage for both the single edit and
 * the bulk load, and each announces just the texts that differ.
 */
#include "property_models/project_profile_property_model.h"

#include "model/core/project_profile.h"

ProjectProfilePropertyModel::ProjectProfilePropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

ProjectProfilePropertyModel::~ProjectProfilePropertyModel() = default;

// Gives null for an unknown id, which setValue() turns into a refusal.
QString* ProjectProfilePropertyModel::text(unsigned propertyId)
{
    switch (propertyId) {
    case Name: return &m_name;
    case Author: return &m_author;
    case Notes: return &m_notes;
    default: return nullptr;
    }
}

QVariant ProjectProfilePropertyModel::value(unsigned propertyId) const
{
    switch (propertyId) {
    case Name: return m_name;
    case Author: return m_author;
    case Notes: return m_notes;
    default: return {};
    }
}

bool ProjectProfilePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    QString* stored = text(propertyId);
    if (!stored)
        return false;
    const QString changed = value.toString();
    if (changed == *stored)
        return false;
    *stored = changed;
    notifyValueChanged(propertyId);
    return true;
}

std::vector<unsigned> ProjectProfilePropertyModel::propertyIds() const
{
    return {Name, Author, Notes};
}

void ProjectProfilePropertyModel::setProfile(const ProjectProfile& profile)
{
    // The order must match the Property values, since the id is the index: Notes is 2 and picks
    // the third entry. A new property needs an entry here and a case in text().
    const QString* texts[] = {&profile.name, &profile.author, &profile.notes};
    for (unsigned id = Name; id <= Notes; ++id) {
        QString* stored = text(id);
        if (*stored != *texts[id]) {
            *stored = *texts[id];
            notifyValueChanged(id);
        }
    }
}
