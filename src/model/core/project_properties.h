#pragma once

// What describes the project as a whole (object 0 of array 0) and the history
// of the program builds that saved it (object 15 of array 0).

#include "archive/object_base.h"
#include "model/core/layout_properties.h"
#include "model/core/locale_location.h"
#include "model/core/project_arrays.h"
#include "model/core/project_profile.h"
#include "pellin_core/length_unit.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class ProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(101)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 0;

    // The project flags of a new properties object.
    static constexpr std::uint32_t InitialProjectFlags = 0x182;

    // A new object draws its password register from the system's random
    // device, so no two projects scramble their password alike.
    ProjectProperties();

    // Reads the form of the stream's archive version; items an older stream
    // lacks keep their initial values.
    void load(Archive::InStream& in) override;
    // Always the newest form.
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    const ProjectProfile& getProjectProfile() const { return m_profile; }
    // Name and author become single-line; the notes are kept as given.
    void setProjectProfile(const ProjectProfile& profile);
    const QString& getUserName() const { return m_profile.name; }
    void setUserName(const QString& name);
    const QString& getAuthor() const { return m_profile.author; }
    void setAuthor(const QString& author);

    std::uint32_t getProjectFlags() const { return m_projectFlags; }
    void setProjectFlags(std::uint32_t flags) { m_projectFlags = flags; }
    std::uint32_t getSecondFlags() const { return m_secondFlags; }
    void setSecondFlags(std::uint32_t flags) { m_secondFlags = flags; }

    const LocationData& getLocationData() const { return m_location; }
    void setLocationData(const LocationData& location) { m_location = location; }
    const LocaleData& getLocaleData() const { return m_locale; }
    void setLocaleData(const LocaleData& locale) { m_locale = locale; }

    // The controller (archive array 19) that is the network primary; 0xFFFFFFFF for none.
    std::uint32_t getNetworkPrimaryController() const { return m_networkPrimaryController; }
    void setNetworkPrimaryController(std::uint32_t controllerId) { m_networkPrimaryController = controllerId; }
    bool isNetworkPrimary(std::uint32_t controllerId) const { return controllerId == m_networkPrimaryController; }

    std::uint32_t getThirdWord() const { return m_thirdWord; }
    void setThirdWord(std::uint32_t word) { m_thirdWord = word; }
    bool getTimelineAudio() const { return m_timelineAudio; }
    void setTimelineAudio(bool enabled) { m_timelineAudio = enabled; }
    std::int32_t getPlaybackWord() const { return m_playbackWord; }
    void setPlaybackWord(std::int32_t word) { m_playbackWord = word; }

    const QString& getTimeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format) { m_timeFormat = format; }
    const QString& getDateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& format) { m_dateFormat = format; }

    std::uint32_t getFirstColour() const { return m_firstColour; }
    void setFirstColour(std::uint32_t colour) { m_firstColour = colour; }
    std::uint32_t getSecondColour() const { return m_secondColour; }
    void setSecondColour(std::uint32_t colour) { m_secondColour = colour; }

    std::uint16_t getPlanUnits() const { return m_planUnits; }
    void setPlanUnits(std::uint16_t units) { m_planUnits = units; }
    Pellin::LengthUnit getPlanLengthUnit() const { return static_cast<Pellin::LengthUnit>(m_planUnits); }

    std::uint16_t getSchemeNumber() const { return m_schemeNumber; }
    void setSchemeNumber(std::uint16_t number) { m_schemeNumber = number; }

    const QString& getCloudOriginDomain() const { return m_cloudOriginDomain; }
    void setCloudOriginDomain(const QString& domain) { m_cloudOriginDomain = domain; }
    const QString& getCloudApiHost() const { return m_cloudApiHost; }
    void setCloudApiHost(const QString& host) { m_cloudApiHost = host; }
    const QString& getCloudText() const { return m_cloudText; }
    void setCloudText(const QString& text) { m_cloudText = text; }
    const QString& getCloudSite() const { return m_cloudSite; }
    void setCloudSite(const QString& site) { m_cloudSite = site; }

    // The password of secure sACN output. It is a secret: kept only in its
    // scrambled form, and never to be logged or shown beyond its edit field.
    QString getSecureSacnPassword() const;
    // An empty text clears the stored bytes.
    void setSecureSacnPassword(const QString& password);
    // The scrambled bytes as stored, and the register they were scrambled from.
    const QByteArray& getScrambledSecureSacnPassword() const { return m_securePassword; }
    std::uint32_t getPasswordRegister() const { return m_passwordRegister; }
    // For the upgrade of projects that predate the register; before any password is stored.
    void setPasswordRegister(std::uint32_t reg) { m_passwordRegister = reg; }
    // A fresh register value from the operating system's random device, never 0.
    static std::uint32_t drawPasswordRegister();

    const LayoutProperties& getLayoutProperties() const { return m_layoutProperties; }
    LayoutProperties& getLayoutProperties() { return m_layoutProperties; }
    void setLayoutProperties(const LayoutProperties& properties) { m_layoutProperties = properties; }

private:
    void loadLegacyLocation(Archive::InStream& in);

    QString m_fileName;
    std::uint32_t m_passwordRegister = 0;
    ProjectProfile m_profile;
    std::uint32_t m_projectFlags = InitialProjectFlags;
    std::uint32_t m_secondFlags = 0;
    LocationData m_location;
    LocaleData m_locale;
    std::uint32_t m_networkPrimaryController = 0xFFFFFFFFu;
    std::uint32_t m_thirdWord = 0;
    bool m_timelineAudio = false;
    std::int32_t m_playbackWord = 0;
    QString m_timeFormat = QStringLiteral("%X");
    QString m_dateFormat = QStringLiteral("%x");
    std::uint32_t m_firstColour = 0xFFFF0000u;
    std::uint32_t m_secondColour = 0xFF0000FFu;
    std::uint16_t m_planUnits = 2;
    std::uint16_t m_schemeNumber = 0;
    QString m_cloudOriginDomain;
    QString m_cloudApiHost;
    QString m_cloudText;
    QString m_cloudSite;
    QByteArray m_securePassword;
    LayoutProperties m_layoutProperties;
};
