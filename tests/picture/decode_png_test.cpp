/*
 * Feeds DecodePng with PNG bytes that Qt encodes from small pictures, and checks the decoded size,
 * format and pixels. The same bytes are then cut short, altered bit by bit or given a false size,
 * and plain noise is tried as well; each such input has to end in a null image with an error text.
 * The helpers find the chunks of an encoded picture, so that a test can aim its damage and, where
 * the damage must look genuine, renew the checksum.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/picture/picture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The picture is written through the buffer into the byte array, so the buffer has to be open
// before the save. A failed save is recorded but does not stop the caller.
Bytes EncodePng(const QImage& image) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return Bytes(encoded.begin(), encoded.end());
}

// A 3 x 2 picture with a half-transparent pixel, so that channel order and premultiplication
// both show in the decoded bytes.
QImage SamplePicture() {
    // This format keeps straight alpha, so (10, 20, 30) at alpha 128 is stored unchanged. A
    // premultiplied format would scale the colours and round them.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 255, 255));
    image.setPixel(0, 1, qRgba(10, 20, 30, 128));
    image.setPixel(1, 1, qRgba(200, 100, 50, 0));
    image.setPixel(2, 1, qRgba(255, 255, 255, 255));
    return image;
}

struct Chunk {
    std::size_t start;   // offset of its length field
    std::size_t length;  // of its data
    std::string type;
};

// Walks the chunks by their own length fields, so it needs a well-formed PNG. The first chunk
// follows the 8-byte signature, and each chunk adds 12 bytes to its data: length, type and
// checksum, four each. A header with 13 data bytes at offset 8 puts the next chunk at 8 + 12 + 13
// = 33.
std::vector<Chunk> ChunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        // The top byte is widened first, because shifting an int by 24 could reach the sign bit;
        // the lower bytes fit in an int after their shifts.
        const std::size_t length =
            (std::size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
        chunks.push_back({at, length, std::string(png.begin() + at + 4, png.begin() + at + 8)});
        at += 12 + length;
    }
    return chunks;
}

// The checksum that PNG uses, worked out bit by bit without a table. It starts from all ones and
// is inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only after a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first: 0x00000103 becomes 00 00 01 03. The caller must
// make sure that at + 3 lies inside the vector.
void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The PNG with another width and height in its header, its checksum made to match.
Bytes WithDeclaredSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // The header is the first chunk of a PNG. Its offsets stay valid below because the patches
    // never change the length of the data.
    const Chunk header = ChunksOf(png).front();
    // The data begins 8 bytes into the chunk, after length and type; the width comes first and the
    // height follows it.
    PutBigEndian(png, header.start + 8, width);
    PutBigEndian(png, header.start + 12, height);
    // Must come after both size fields are written. The checksum covers the type and the data but
    // not the length field, hence 4 + length bytes from start + 4.
    PutBigEndian(png, header.start + 8 + header.length,
                 Crc32(png.data() + header.start + 4, 4 + header.length));
    return png;
}

// A refusal needs both a null image and an error text. The checks do not abort, so the loops go on
// to their next case, and the label tells which input failed.
void ExpectRefused(const Bytes& bytes, const std::string& what) {
    std::string error;
    const QImage image = DecodePng(bytes.data(), bytes.size(), &error);
    EXPECT_TRUE(image.isNull()) << what;
    EXPECT_FALSE(error.empty()) << what;
}

TEST(DecodePng, GoodPictureKeepsSizeColoursAndStraightAlpha) {
    const Bytes png = EncodePng(SamplePicture());
    // The text is filled beforehand to prove that a successful decode clears it.
    std::string error = "stale";
    const QImage image = DecodePng(png.data(), png.size(), &error);
    ASSERT_FALSE(image.isNull()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(image.size(), QSize(3, 2));
    // The byte order in memory differs from that of QRgb, but pixel() converts, so the comparisons
    // below do not depend on it.
    EXPECT_EQ(image.format(), QImage::Format_RGBA8888);
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 255, 0, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgba(0, 0, 255, 255));
    EXPECT_EQ(image.pixel(2, 1), qRgba(255, 255, 255, 255));
    // Not premultiplied: the colour of a half-transparent pixel comes back as stored.
    EXPECT_EQ(image.pixel(0, 1), qRgba(10, 20, 30, 128));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

// One grey channel has to be spread over red, green and blue, and the missing alpha has to become
// 255.
TEST(DecodePng, OpaqueAndGreyPicturesDecodeToRgba) {
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(77);
    const Bytes png = EncodePng(grey);
    const QImage image = DecodePng(png.data(), png.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(3, 3), qRgba(77, 77, 77, 255));
}

// The failing call matters as much as the good one, since it has a message to report and nowhere
// to put it. Twenty bytes end inside the header chunk, right after the width.
TEST(DecodePng, ErrorTextIsOptional) {
    const Bytes png = EncodePng(SamplePicture());
    EXPECT_FALSE(DecodePng(png.data(), png.size()).isNull());
    EXPECT_TRUE(DecodePng(png.data(), 20).isNull());
}

TEST(DecodePng, NoDataIsRefused) {
    ExpectRefused({}, "empty");
    std::string error;
    // A null pointer with a size above zero is a case of its own: the size alone must not lead to
    // a read.
    EXPECT_TRUE(DecodePng(nullptr, 100, &error).isNull());
    EXPECT_FALSE(error.empty());
}

TEST(DecodePng, EveryTruncationIsRefusedOrLosesNothing) {
    const Bytes png = EncodePng(SamplePicture());
    const QImage whole = DecodePng(png.data(), png.size());
    const Chunk last = ChunksOf(png).back();
    ASSERT_EQ(last.type, "IEND");
    for (std::size_t size = 0; size < png.size(); ++size) {
        // The cut is copied into a vector of its own, so the rest of the good picture does not lie
        // behind it for a read past the end to find.
        const Bytes cut(png.begin(), png.begin() + size);
        std::string error;
        const QImage image = DecodePng(cut.data(), cut.size(), &error);
        // Before this offset, some chunk ahead of the end marker is incomplete. From it onwards
        // both outcomes are accepted, but a returned image must be complete.
        if (size < last.start) {
            EXPECT_TRUE(image.isNull()) << "cut at " << size;
            EXPECT_FALSE(error.empty()) << "cut at " << size;
        } else if (!image.isNull()) {
            // Only the end marker is missing: every pixel was read.
            EXPECT_EQ(image, whole) << "cut at " << size;
        }
    }
}

TEST(DecodePng, FlippedBitInHeaderOrPixelDataIsRefused) {
    const Bytes png = EncodePng(SamplePicture());
    for (const Chunk& chunk : ChunksOf(png)) {
        if (chunk.type != "IHDR" && chunk.type != "IDAT") continue;
        // Type, data and checksum of the chunk: a flip anywhere fails the checksum.
        for (std::size_t at = chunk.start + 4; at < chunk.start + 12 + chunk.length; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                // A fresh copy each time keeps the damage to a single bit.
                Bytes damaged = png;
                damaged[at] ^= static_cast<std::uint8_t>(1 << bit);
                ExpectRefused(damaged, chunk.type + " byte " + std::to_string(at) + " bit " +
                                           std::to_string(bit));
            }
        }
    }
}

TEST(DecodePng, RandomBytesAreRefused) {
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(20240601);
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 1 and 7 are shorter than the signature, and 8 is exactly as long.
    for (std::size_t size : {1, 7, 8, 33, 100, 4096}) {
        Bytes noise(size);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        ExpectRefused(noise, "noise of " + std::to_string(size));
        // The same noise behind a valid signature gets past the first check.
        Bytes signed_noise = signature;
        signed_noise.insert(signed_noise.end(), noise.begin(), noise.end());
        ExpectRefused(signed_noise, "signed noise of " + std::to_string(size));
    }
}

// The renewed checksum keeps the header from being turned down as damaged. One side over the limit
// is tried for width and height separately, then two sizes with both sides large: 100000 x 100000
// would need 40,000,000,000 bytes at four bytes a pixel.
TEST(DecodePng, HugeDeclaredSizeIsRefusedBeforeReading) {
    const Bytes png = EncodePng(SamplePicture());
    struct Case {
        std::uint32_t width, height;
    };
    for (const Case c : {Case{kMaxPictureSide + 1, 1}, Case{1, kMaxPictureSide + 1},
                         Case{100000, 100000}, Case{0x7FFFFFFF, 0x7FFFFFFF}}) {
        std::string error;
        const Bytes huge = WithDeclaredSize(png, c.width, c.height);
        EXPECT_TRUE(DecodePng(huge.data(), huge.size(), &error).isNull())
            << c.width << "x" << c.height;
        EXPECT_FALSE(error.empty());
    }
    // The largest allowed side is accepted.
    QImage longest(kMaxPictureSide, 2, QImage::Format_RGB32);
    longest.fill(qRgb(1, 2, 3));
    const Bytes edge = EncodePng(longest);
    const QImage image = DecodePng(edge.data(), edge.size());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(kMaxPictureSide, 2));
    // The last pixel of the last row shows that the full width was decoded; the source has no
    // alpha, so it comes back opaque.
    EXPECT_EQ(image.pixel(kMaxPictureSide - 1, 1), qRgba(1, 2, 3, 255));
}

}  // namespace
