#include "PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QTimer>

#include <emscripten.h>

#include <cstdint>
#include <memory>

namespace {

bool isJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8\xFF");
}

// A picture the browser decodes: who waits for it. Its address is the request's number
// on the page's side.
struct Pending {
    QPointer<QObject> context;
    std::function<void(const QImage&, const QString&)> decoded;
};

// The browser decodes the bytes with its EXIF orientation applied (createImageBitmap's
// default), draws them on a canvas of their size and keeps its RGBA pixels until the
// program copies them; then it tells the program the size, zero for bytes it cannot read.
// clang-format off: it would split the script's words as C++'s.
EM_JS(void, decodeInBrowser, (int request, const unsigned char* bytes, int size), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)]);
    globalThis.decodedPictures = globalThis.decodedPictures || new Map();
    createImageBitmap(blob)
        .then(function(bitmap) {
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            bitmap.close();
            globalThis.decodedPictures.set(
                request, context.getImageData(0, 0, canvas.width, canvas.height).data);
            Module["_oscillogramPictureDecoded"](request, canvas.width, canvas.height);
        })
        .catch(function() { Module["_oscillogramPictureDecoded"](request, 0, 0); });
});
// clang-format on

EM_JS(void, copyDecoded, (int request, unsigned char* target), {
    HEAPU8.set(globalThis.decodedPictures.get(request), target);
    globalThis.decodedPictures.delete(request);
});

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void oscillogramPictureDecoded(int request, int width, int height) {
    std::unique_ptr<Pending> pending(reinterpret_cast<Pending*>(request));
    QImage picture;
    if (width > 0 && height > 0) {
        picture = QImage(width, height, QImage::Format_RGBA8888);
        copyDecoded(request, picture.bits());
    }
    if (!pending->context)
        return;
    // Answered from the browser's own callback: the window's work runs from the event loop.
    QTimer::singleShot(0, pending->context, [decoded = pending->decoded, picture] {
        decoded(picture, picture.isNull() ? "браузер не прочитал снимок" : QString());
    });
}

bool isPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return isJpeg(bytes) || !QImageReader::imageFormat(&buffer).isEmpty();
}

void decodePicture(const QByteArray& bytes, QObject* context,
                   const std::function<void(const QImage&, const QString& failure)>& decoded) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.format().isEmpty() || !isJpeg(bytes)) {
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        decoded(picture, picture.isNull() ? reader.errorString() : QString());
        return;
    }
    auto* pending = new Pending{context, decoded};
    decodeInBrowser(static_cast<int>(reinterpret_cast<std::intptr_t>(pending)),
                    reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<int>(bytes.size()));
}
