#pragma once

// The project's record of the controller web interface, object 6 of object
// array 0: a flag and a text. The web interface's files live in the project
// archive's "web_interface" folder, outside this object; older projects kept
// them in here, and loading such data reads past them and tells the project
// loader that they were there.

#include "archive/object_base.h"

#include <QString>

class WebInterfaceProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(177)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<WebInterfaceProperties>(*this);
    }

    bool getInterfaceFlag() const { return m_interfaceFlag; }
    void setInterfaceFlag(bool flag) { m_interfaceFlag = flag; }
    const QString& getInterfaceText() const { return m_interfaceText; }
    void setInterfaceText(const QString& text) { m_interfaceText = text; }

    // Saves bool flag, string text. Old data (archive versions below 369)
    // held file entries first; they are read and dropped (their names never
    // reach the file system), and the load's legacy-data record learns
    // whether there were any.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    bool m_interfaceFlag = false;
    QString m_interfaceText;
};
