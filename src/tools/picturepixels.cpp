// Build step: writes a PNG picture as the pixels the program shows, so that the program puts
// them on the screen without decoding anything (look::picture reads them).
// Usage: picturepixels IN.png OUT.pixels
// The output: "NVKPIXL1", the width and the height (32-bit, little-endian), then the rows top
// to bottom, each pixel a 32-bit premultiplied ARGB value in the machine's own byte order, as
// QImage::Format_ARGB32_Premultiplied holds it.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN.png OUT.pixels\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "picturepixels: %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    QByteArray out("NVKPIXL1");
    const auto append32 = [&out](quint32 value) {
        const quint32 le = qToLittleEndian(value);
        out.append(reinterpret_cast<const char *>(&le), sizeof le);
    };
    append32(quint32(image.width()));
    append32(quint32(image.height()));
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        std::fprintf(stderr, "picturepixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
