/*
 * Tests how pictures are prepared for storage and shown in a bound picture box. storablePicture
 * must keep a picture byte for byte when its long side is at most 1600, and otherwise return a
 * JPEG whose long side is 1600. The helpers make solid pictures in a chosen format and read a
 * picture's size and format back from its header. The picture box test binds a DBImage to the
 * FUNCIONARIO table through the widget fixture and checks that the pixmap follows the box's size.
 */
#include "tests/widgets/WidgetFixture.h"

#include "widgets/DBImage.h"
#include "widgets/PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    // The buffer writes into this array, so the encoded file is returned once save has finished.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

QByteArray picture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkGreen);
    return encoded(image, format);
}

// A camera's photograph: decoded whole it needs 144 MB, past the library's usual limit.
const QByteArray& cameraPhoto()
{
    // Static, so the 6000×6000 JPEG is encoded once and shared by every test that uses it.
    static const QByteArray bytes = picture(6000, 6000, "JPEG");
    return bytes;
}

QSize sizeOf(const QByteArray& bytes, QByteArray* format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // QImageReader reads only the header to give size and format, so even the camera photo is
    // never decoded whole here.
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.size();
}

TEST(PictureTest, APictureIsKeptAsItsFileOrReducedToTheStoredSide)
{
    const QByteArray smallPng = picture(40, 30, "PNG");
    const QByteArray exactSide = picture(1600, 900, "PNG");
    // 3200×1000 halves to 1600×500, which is the size the wide case expects.
    const QByteArray wide = picture(3200, 1000, "PNG");
    const struct {
        const char* what;
        QByteArray bytes;
        bool kept;    // stored byte for byte
        QSize stored; // the size a reduced picture is stored at
    } cases[] = {
        {"small", smallPng, true, QSize(40, 30)},
        {"long side just fits", exactSide, true, QSize(1600, 900)},
        {"wide", wide, false, QSize(1600, 500)},
        {"camera", cameraPhoto(), false, QSize(1600, 1600)},
    };
    for (const auto& c : cases) {
        QSize original;
        QSize stored;
        const std::optional<QByteArray> kept = ui::storablePicture(c.bytes, &original, &stored);
        ASSERT_TRUE(kept.has_value()) << c.what;
        EXPECT_EQ(stored, c.stored) << c.what;
        // The original size reported must match the size read from the input's own header, whether
        // or not the picture was reduced.
        EXPECT_EQ(original, sizeOf(c.bytes)) << c.what;
        if (c.kept) {
            EXPECT_EQ(*kept, c.bytes) << c.what;
            continue;
        }
        QByteArray format;
        // A reduced picture is checked by reading its own header: the expected size, in a format
        // QImageReader names in lower case.
        EXPECT_EQ(sizeOf(*kept, &format), c.stored) << c.what;
        EXPECT_EQ(format, QByteArray("jpeg")) << c.what;
    }
}

TEST(PictureTest, BytesThatAreNoPictureAreRefused)
{
    const QByteArray png = picture(40, 30, "PNG");
    // These inputs cover empty bytes, plain text, a PNG cut to a third, and zero bytes.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("nao e uma foto, so texto com nome .png"),
                                    png.left(png.size() / 3), QByteArray(4096, '\0')})
        EXPECT_FALSE(ui::storablePicture(bytes).has_value()) << bytes.left(20).toStdString();
}

class PictureBoxTest : public WidgetFixture {};

TEST_F(PictureBoxTest, ALargePhotographShowsReadAtTheSizeOfTheBox)
{
    auto staff = open("FUNCIONARIO");
    db::DataSource staffSource(staff.get());
    ui::DBImage photo(QStringLiteral("dbfoto"));
    photo.resize(120, 160);
    photo.show();
    photo.bind(&staffSource, QStringLiteral("FOTO"));
    staff->append();
    staff->setValue(QStringLiteral("ID"), qint64{staff->recordCount() + 1});
    staff->setValue(QStringLiteral("FOTO"), cameraPhoto());
    staff->post();
    ASSERT_TRUE(photo.hasPicture());
    // The 6000×6000 square is fitted to the 120×160 box: the shorter side, 120, limits it, so it
    // is 120×120.
    EXPECT_EQ(photo.pixmap().size(), QSize(120, 120));
    photo.resize(300, 200);
    // After resizing to 300×200, the height of 200 limits the square, giving 200×200.
    EXPECT_EQ(photo.pixmap().size(), QSize(200, 200)) << "read again for the new size";
}

} // namespace
