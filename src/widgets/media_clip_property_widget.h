#pragma once

// The media section of the properties panel: the selected clips' name, which
// shows the file name as a placeholder while the clips have no name of their
// own, the read-only metadata of the clip files (format, resolution,
// duration, frame rate, bit rate) in a section the disclosure button shows
// and hides, and the "Delete" button, bound to the media clip property
// model. The name is written when its editing finishes, never while typing.

#include "pellin_widgets/property/abstract_property_widget.h"

#include <chrono>

class QFormLayout;
class QLabel;
class VeskoProgressiveDisclosureButton;
class QLineEdit;
class QToolButton;

class MediaClipPropertyWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit MediaClipPropertyWidget(QWidget* parent = nullptr);
    ~MediaClipPropertyWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    // "00:01:05" for a minute and five seconds: hours, minutes and seconds,
    // two digits each, no fraction.
    static QString durationText(std::chrono::milliseconds duration);

    VeskoProgressiveDisclosureButton* disclosure() const { return m_disclosure; }
    QWidget* metaData() const { return m_metaData; }

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLabel* makeField(const char* name, QWidget* parent);
    QWidget* editor(unsigned propertyId) const;

    QFormLayout* m_form = nullptr;
    QFormLayout* m_metaForm = nullptr;
    VeskoProgressiveDisclosureButton* m_disclosure = nullptr;
    QWidget* m_metaData = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_format = nullptr;
    QLabel* m_resolution = nullptr;
    QLabel* m_duration = nullptr;
    QLabel* m_frameRate = nullptr;
    QLabel* m_bitrate = nullptr;
    QToolButton* m_delete = nullptr;
};
