// Writes a generated photo of a scope's screen as a PNG file, for the guide's screenshot
// of the oscillogram window: slightly turned and keystoned, with a glowing, slightly blurred
// trace and a glare spot, as a phone takes it; without grain, which would make the guide's
// picture many times larger.
#include "OscillogramGenerator.h"

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
        return 2;
    }
    OscillogramCase photo;
    photo.width = 1200;
    photo.height = 900;
    photo.periods = 6.0;
    photo.lambda = 0.25;
    photo.phase = -1.2;
    photo.lineWidth = 3.0;
    photo.glow = 0.5;
    photo.blur = 1.0;
    photo.rotation = 2.0;
    photo.keystoneX = 0.02;
    photo.glareSpots = 1;
    photo.seed = 7;
    const GeneratedOscillogram picture = generateOscillogram(photo);
    const QImage image(picture.pixels.data(), static_cast<int>(picture.width),
                       static_cast<int>(picture.height), static_cast<int>(picture.width * 3),
                       QImage::Format_RGB888);
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
