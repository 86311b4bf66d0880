// SPDX-License-Identifier: MIT
#include "toolkit/pictures/PngEncoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Encodes generated pictures to PNG in memory, decodes the bytes with Qt's own reader and compares
// each pixel. One table row sets the size, the palette's length and how rows are handed over.
// Pixels holds the source rows: the picture's callbacks capture it by reference and the final
// comparison reads it again, so it must stay unchanged until the end.
struct TEncodeCase {
    const char* Name;
    int32_t Width, Height;
    int Colours;  // 0: red, green and blue
    // Rows laid out several at once, and deflated for runs of a colour.
    bool Filled = false;
};

class PngEncoder : public testing::TestWithParam<TEncodeCase> {};

// What every common reader reads back is the picture, whatever its shape,
// also when its rows are deflated in many bands, however they are given.
TEST_P(PngEncoder, ReadsBackExactly)
{
    const TEncodeCase& Case = GetParam();
    const size_t RowBytes = static_cast<size_t>(Case.Width) * (Case.Colours ? 1 : 3);
    std::vector<uint8_t> Pixels(RowBytes * static_cast<size_t>(Case.Height));
    // Scatters values repeatably, kept below the palette's length so that each is a valid index:
    // with 7 colours, byte 1 is 324027 % 7 = 4.
    for (size_t I = 0; I < Pixels.size(); ++I)
        Pixels[I] = static_cast<uint8_t>((I * 2654435761U >> 13) % (Case.Colours ? Case.Colours : 256));

    toolkit::TPngPicture Picture;
    Picture.Width = Case.Width;
    Picture.Height = Case.Height;
    // The multiplier is odd, so 256 entries stay distinct in their low 24 bits; entry 255 carries
    // into the top byte, which the OR keeps at 0xff, opaque.
    for (int C = 0; C < Case.Colours; ++C)
        Picture.Palette.push_back(0xff000000u | static_cast<uint32_t>(C) * 0x010305u);
    Picture.Row = [&](int32_t Y, uint8_t* Scratch) {
        // Half the rows handed over in the scratch row, as converted pixels are.
        const uint8_t* Row = Pixels.data() + RowBytes * static_cast<size_t>(Y);
        if (Y % 2 == 0)
            return Row;
        std::memcpy(Scratch, Row, RowBytes);
        return const_cast<const uint8_t*>(Scratch);
    };
    if (Case.Filled) {
        Picture.Fill = [&](int32_t First, int32_t End, uint8_t* Into) {
            // Into advances by a row and its leading filter byte; 0 is PNG's filter None, so the
            // pixel bytes follow unchanged. End is exclusive.
            for (int32_t Y = First; Y < End; ++Y, Into += RowBytes + 1) {
                Into[0] = 0;
                std::memcpy(Into + 1, Pixels.data() + RowBytes * static_cast<size_t>(Y), RowBytes);
            }
        };
        Picture.Runs = true;
    }
    QByteArray File;
    toolkit::WritePng(Picture, [&](const uint8_t* Data, size_t Size) {
        File.append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    });

    QBuffer Buffer(&File);
    QImageReader Reader(&Buffer, "png");
    // 0 lifts Qt's limit on the memory a decoded image may take, for the whole process and not
    // just this reader.
    QImageReader::setAllocationLimit(0);
    const QImage Read = Reader.read();
    ASSERT_FALSE(Read.isNull()) << Reader.errorString().toStdString();
    ASSERT_EQ(Read.size(), QSize(Case.Width, Case.Height));
    for (int32_t Y = 0; Y < Case.Height; ++Y)
        for (int32_t X = 0; X < Case.Width; ++X) {
            const uint8_t* P
                = Pixels.data() + RowBytes * static_cast<size_t>(Y) + static_cast<size_t>(X) * (Case.Colours ? 1 : 3);
            const uint32_t Expected = Case.Colours ? Picture.Palette[*P] : 0xff000000u | P[0] << 16 | P[1] << 8 | P[2];
            ASSERT_EQ(Read.pixel(X, Y), Expected) << X << "," << Y;
        }
}

// The last row repeats the size and colours of ManyBands, so that only the way its rows are
// supplied differs.
INSTANTIATE_TEST_SUITE_P(Cases, PngEncoder,
                         testing::Values(TEncodeCase{"OnePixel", 1, 1, 1}, TEncodeCase{"TwoColours", 31, 17, 2},
                                         TEncodeCase{"FullPalette", 64, 64, 256}, TEncodeCase{"Rgb", 45, 23, 0},
                                         TEncodeCase{"TallAndNarrow", 1, 32767, 3},
                                         TEncodeCase{"ManyBands", 3001, 4001, 7},
                                         TEncodeCase{"ManyBandsRgb", 1500, 2000, 0},
                                         TEncodeCase{"ManyBandsFilledInRuns", 3001, 4001, 7, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
