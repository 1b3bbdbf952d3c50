/*
 * Keeps the path field in step with the image path of a property model. A change in the model
 * fills the field, and going forward decodes the chosen file before writing its path to the model
 * and the settings. isComplete() and canLeave() both ask showsLoadedImage() whether the field
 * still names the picture already held; in that case nothing is written.
 */
#include "helpers/browse_for_canvas_image_helper_page.h"

#include "pellin_core/settings/versioned_settings.h"
#include "property_models/background_element_property_model.h"
#include "style/future_variant.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>

const char* const BrowseForCanvasImageHelperPage::settingsKey = "File/LastBackgroundImage";

BrowseForCanvasImageHelperPage::BrowseForCanvasImageHelperPage(DialogService& dialogs, HelperWidget& helper,
                                                               BackgroundElementPropertyModel& properties,
                                                               VersionedSettings& settings)
    : HelperFileBrowserPage(dialogs, helper)
    , m_properties(properties)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("browseForCanvasImagePage"));
    setMode(0);
    connect(&m_properties, &AbstractPropertyModel::valueChanged, this, [this](unsigned id, const QVariant& value) {
        if (id != BackgroundElementPropertyModel::ImagePath)
            return;
        // Keeps the page from emitting signals while the model's value is filled in, so listeners
        // do not take it for a user's entry.
        const QSignalBlocker blocker(this);
        setPath(value.toString());
    });
    retranslate();
}

void BrowseForCanvasImageHelperPage::retranslate()
{
    setTitle(tr("Select an image"));
    setDialogTitle(tr("Select an image"));
    setNameFilters({tr("Image files (*.png *.jpg *.bmp)")});
}

void BrowseForCanvasImageHelperPage::onActivated()
{
    // A bare name (a picture the project holds) names no folder here.
    if (QFileInfo(path()).isAbsolute())
        return;
    // The stored value is the path of a file, while the fallback is a folder; either can serve as
    // the default path.
    QString start = m_settings.value(QString::fromLatin1(settingsKey)).toString();
    if (start.isEmpty()) {
        const QStringList pictures = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation);
        start = pictures.isEmpty() ? QString() : pictures.first();
    }
    setDefaultPath(start);
}

bool BrowseForCanvasImageHelperPage::showsLoadedImage() const
{
    // A default QSize is -1 by -1 and therefore invalid, so a picture without a known size does
    // not count as loaded.
    return m_properties.keepsLoadedImage()
           && path() == m_properties.value(BackgroundElementPropertyModel::ImagePath).toString()
           && m_properties.value(BackgroundElementPropertyModel::ImageSize).toSize().isValid();
}

bool BrowseForCanvasImageHelperPage::isComplete() const
{
    return showsLoadedImage() || HelperFileBrowserPage::isComplete();
}

QString BrowseForCanvasImageHelperPage::imageProblem(const QString& path)
{
    QImageReader reader(path);
    // The limit is in megabytes: 16384 x 16384 pixels at 4 bytes each come to exactly 1024.
    reader.setAllocationLimit(allocationLimitMb);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return tr("The file is not an image that can be read.");
    // One factor is widened first, because a product such as 65536 x 65536 does not fit a 32-bit
    // int.
    if (qint64(size.width()) * size.height() > maximumPixels)
        return tr("The image is too large: at most %1 pixels can be used.").arg(maximumPixels);
    // Decoding the whole file finds truncated and damaged images.
    const QImage image = reader.read();
    if (image.isNull())
        return tr("The image cannot be read: %1").arg(reader.errorString());
    return {};
}

bool BrowseForCanvasImageHelperPage::canLeave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Forward)
        return true;
    const bool kept = showsLoadedImage();
    const QString chosen = path();
    if (const QString problem = imageProblem(kept ? m_properties.imageFile() : chosen); !problem.isEmpty()) {
        // The notice stays over the page; the page waits for nothing and
        // lets the notice's answer go when it comes.
        if (FutureVariant* answer = showMessageAsync(tr("This image cannot be used"), problem, tr("OK"))) {
            // As a child of the page the answer is destroyed with it if no reply arrives;
            // otherwise it deletes itself after the reply.
            answer->setParent(this);
            connect(answer, &FutureVariant::variantReady, answer, &QObject::deleteLater);
        }
        return false;
    }
    // Returning before the writes keeps the bare name of a held picture out of the settings, where
    // the next dialog looks for its start.
    if (kept)
        return true;
    m_properties.setValue(BackgroundElementPropertyModel::ImagePath, chosen);
    m_settings.setValue(QString::fromLatin1(settingsKey), chosen);
    return true;
}
