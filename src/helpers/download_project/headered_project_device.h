#pragma once

// What a downloaded project is written through on its way into the project
// file: a controller keeps the project as it was sent, and an upload over
// the local network sends the container without the project file header,
// which the program needs to open the file. The first bytes tell: a
// download that starts with the header's magic passes through unchanged;
// any other gets the header it is given written first.

#include "project_file/project_file_header.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

class HeaderedProjectDevice : public QIODevice
{
    Q_OBJECT

public:
    // The magic's bytes, which a headed download starts with.
    static constexpr qint64 MagicBytes = 4;

    HeaderedProjectDevice(std::shared_ptr<QIODevice> target, const ProjectFileHeader& header);
    ~HeaderedProjectDevice() override;

    // Writes what is still held back (a download shorter than the magic).
    void finish();
    // Whether the header was written in front of the download.
    bool headerAdded() const { return m_headerAdded; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool passOn(const QByteArray& bytes);

    std::shared_ptr<QIODevice> m_target;
    ProjectFileHeader m_header;
    // The first bytes, held until the magic can be told.
    QByteArray m_start;
    bool m_decided = false;
    bool m_headerAdded = false;
};
