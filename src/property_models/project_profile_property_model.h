#pragma once

// The three profile texts of the open project (name, author, notes), kept in
// step with the project by the engine and used as the working copy of the
// project-properties pages. Editing the model changes only the model.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QString>

struct ProjectProfile;

class ProjectProfilePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property : unsigned {
        Name = 0,
        Author = 1,
        Notes = 2,
    };

    explicit ProjectProfilePropertyModel(QObject* parent = nullptr);
    ~ProjectProfilePropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // A text that differs is stored and announced; an equal one is refused.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    std::vector<unsigned> propertyIds() const override;

    // Takes the project's texts; each one that changed is announced, in the
    // order name, author, notes.
    void setProfile(const ProjectProfile& profile);

private:
    QString* text(unsigned propertyId);

    QString m_name;
    QString m_author;
    QString m_notes;
};
