#pragma once

// The project's side of the integration with a partner building-control
// processor: whether it is on, which processor is paired, the pairing result
// and the tables of imported keys. Project singleton object 17 of array 0.
//
// The pairing result (the credentials with the client's private key) is a
// secret of the installation: it is kept scrambled, in memory and in the
// project file, and nothing here prints or logs it. Only a stream told to
// write secrets readable (the copy for a controller) carries it readable.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/scrambled_secret.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <set>

class BrisadConfigData : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(500)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId ObjectId = 17;

    // Imported keys, each with its set of identifiers; keys ordered
    // case-sensitively.
    using KeySets = std::map<QString, std::set<std::uint32_t>>;

    // The flag from archive 786, the serial number from 354; the pairing
    // fields and the three tables always. The pairing result's byte array
    // holds the scrambled secret's stored form (ScrambledSecret), or the
    // readable pairing of an older file or of the copy for a controller.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const QByteArray& getProcessorKey() const { return m_processorKey; }
    void setProcessorKey(const QByteArray& key) { m_processorKey = key; }
    QByteArray getPairingInfo() const { return m_pairingInfo.bytes(); }
    void setPairingInfo(const QByteArray& info) { m_pairingInfo.setBytes(info); }
    const QString& getProcessorSerialNumber() const { return m_processorSerialNumber; }
    void setProcessorSerialNumber(const QString& serial) { m_processorSerialNumber = serial; }

    const KeySets& getKeySetsA() const { return m_keySetsA; }
    void setKeySetsA(KeySets sets) { m_keySetsA = std::move(sets); }
    const KeySets& getKeySetsB() const { return m_keySetsB; }
    void setKeySetsB(KeySets sets) { m_keySetsB = std::move(sets); }
    const KeySets& getKeySetsC() const { return m_keySetsC; }
    void setKeySetsC(KeySets sets) { m_keySetsC = std::move(sets); }

    // A processor is paired when a processor key or a serial number is stored.
    bool isPaired() const;
    // The serial number of the paired processor. A pairing made before serial
    // numbers were stored (a processor key but no serial text) stands for the
    // processor in unit 0 of controller 0 of the database (0: the current one).
    // Unpaired gives the empty text, never controller 0's serial number.
    QString pairedProcessorSerial(Archive::DatabaseId databaseId = 0) const;

    // Whether the pairing fields (key, result, serial) differ from the other's.
    bool pairingDiffers(const BrisadConfigData& other) const;

private:
    bool m_enabled = false;
    QByteArray m_processorKey;
    ScrambledSecret m_pairingInfo;
    QString m_processorSerialNumber;
    KeySets m_keySetsA;
    KeySets m_keySetsB;
    KeySets m_keySetsC;
};
