#include "PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>

bool isPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // A JPEG also where Qt has no reader for it: its message then says so.
    return bytes.startsWith("\xFF\xD8\xFF") || !QImageReader::imageFormat(&buffer).isEmpty();
}

void decodePicture(const QByteArray& bytes, QObject*,
                   const std::function<void(const QImage&, const QString& failure)>& decoded) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A phone's photo keeps its orientation in its EXIF data, not in its pixels.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    decoded(picture, picture.isNull() ? reader.errorString() : QString());
}
