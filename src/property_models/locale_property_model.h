#pragma once

// The working copy of the project's locale (12-hour clock, date format) while
// a helper page edits it. It changes nothing in the project: the page
// commits the final values with its own command.

#include "pellin_widgets/property/abstract_property_model.h"

#include <QString>

class LocaleData;

class LocalePropertyModel : public AbstractPropertyModel
{
public:
    enum Property : unsigned {
        Use12HourClock = 0,
        DateFormat = 1,
    };

    explicit LocalePropertyModel(QObject* parent = nullptr);
    ~LocalePropertyModel() override;

    QVariant value(unsigned propertyId) const override;
    // A value that differs is stored and announced; an equal one is refused.
    bool setValue(unsigned propertyId, const QVariant& value) override;
    std::vector<unsigned> propertyIds() const override;

    // Takes the project's values; each one that changed is announced, the
    // clock before the date format.
    void setLocale(const LocaleData& locale);

private:
    bool setUse12HourClock(bool use);
    bool setDateFormat(const QString& format);

    bool m_use12HourClock = false;
    QString m_dateFormat = QStringLiteral("dd/MM/yyyy");
};
