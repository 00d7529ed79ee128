#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

class QObject;

// Whether the bytes are a picture (PNG, JPEG or another format Qt reads), not a scope's file.
bool isPicture(const QByteArray& bytes);

// Decodes a picture, its EXIF orientation applied, and hands it to `decoded` with the
// reason for a null picture where it cannot be read. The desktop decodes with Qt, at once
// (PictureDecoding.cpp); the browser, whose Qt reads no JPEG, has the browser itself decode
// a JPEG and answers later, through the event loop, while `context` lives
// (PictureDecodingWeb.cpp).
void decodePicture(const QByteArray& bytes, QObject* context,
                   const std::function<void(const QImage&, const QString& failure)>& decoded);
