#pragma once

// What the download-project helper's pages share: the chosen controller,
// the path to save to, and the download of the project the controller runs.
// The download writes into a new QSaveFile each attempt and is committed
// only once the controller reported success, so a failed or cancelled
// download leaves an existing file at the path as it was.

#include "helpers/controller_download_model.h"
#include "project_file/project_file_header.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HeaderedProjectDevice;
class QSaveFile;

class DownloadProjectHelperModel : public ControllerDownloadModel
{
    Q_OBJECT

public:
    static constexpr std::uint8_t AllResources = 0xff;

    explicit DownloadProjectHelperModel(NodeController& nodes, QObject* parent = nullptr);
    ~DownloadProjectHelperModel() override;

    // The chosen controller: hardware type 7 with the key's serial number.
    void chooseController(const NodeKey& key);
    void setSavePath(const QString& path) { m_savePath = path; }
    const QString& savePath() const { return m_savePath; }
    // The path with the project file extension appended unless it already
    // ends with it exactly (letter case counts).
    static QString withProjectSuffix(const QString& path);
    // The error kind of a download result code.
    static int projectErrorKind(int resultCode);
    // Posts the opening of the downloaded file to the application; nothing
    // unless the download succeeded and the file is there.
    bool openDownloadedProject();
    // Looks for controllers at the typed address too, as the find page's
    // addresses do while a project is open: with none open there is no
    // project to keep it in, so it holds for this run until a project opens
    // with its own addresses.
    void lookAt(const QString& address);
    // The project file header of a controller copy of the project with the
    // given identity, written in front of a download that comes without
    // one; without it the download is written as it comes.
    using HeaderMaker = std::function<ProjectFileHeader(const QUuid& project)>;
    void setHeaderMaker(HeaderMaker maker) { m_headerMaker = std::move(maker); }
    const QStringList& soughtAddresses() const { return m_soughtAddresses; }

protected:
    int prepare() override;
    bool startTransfer() override;
    int settle(int errorKind) override;
    int errorKindOfResult(int resultCode) const override { return projectErrorKind(resultCode); }
    QString writeErrorText() const override;
    QString writeErrorCause() const override { return m_writeCause; }

private:
    QString m_savePath;
    std::shared_ptr<QSaveFile> m_file;
    std::shared_ptr<HeaderedProjectDevice> m_headed;
    HeaderMaker m_headerMaker;
    QString m_writeCause;
    QStringList m_soughtAddresses;
};
