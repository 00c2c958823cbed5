// Readers say why they refuse a picture: the kind of fault and a reason naming it, while
// the store's callers keep seeing only its error codes (malformed_input_test.cpp).
#include "image/codec/bmp_reader.h"
#include "image/codec/gif_reader.h"
#include "image/codec/jpeg_reader.h"
#include "tests/image/store/store_test_support.h"

using storetest::Fixture;
using storetest::TestStore;
using talix::image::DecodeError;
using talix::image::DecodeStatus;

namespace {

struct ReasonCase {
  const char* file;
  DecodeError error;
  const char* reason;  // a part of the reason
};

DecodeStatus DecodeFixture(const std::string& file) {
  const std::vector<uint8_t> bytes = storetest::ReadHost(Fixture(file));
  talix::image::Picture picture;
  talix::image::GifImage gif;
  if (file.ends_with(".bmp")) return talix::image::DecodeBmp(bytes.data(), bytes.size(), &picture);
  if (file.ends_with(".jpg")) return talix::image::DecodeJpeg(bytes.data(), bytes.size(), &picture);
  return talix::image::DecodeGifFirstImage(bytes.data(), bytes.size(), &gif);
}

class DecoderReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(DecoderReason, NamesTheFault) {
  const ReasonCase& c = GetParam();
  const DecodeStatus status = DecodeFixture(c.file);
  EXPECT_EQ(status.error, c.error) << c.file << ": " << status.reason;
  EXPECT_NE(status.reason.find(c.reason), std::string::npos) << c.file << ": " << status.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecoderReason,
    ::testing::Values(
        ReasonCase{"bad_bmp_truncated.bmp", DecodeError::kTruncated, "truncated pixel data"},
        ReasonCase{"bad_bmp_huge.bmp", DecodeError::kTooLarge, "too large: 100000x100000"},
        ReasonCase{"png_rgb8.png", DecodeError::kBadHeader, "not a GIF file"},
        ReasonCase{"bad_jpeg_truncated.jpg", DecodeError::kTruncated, "truncated"},
        ReasonCase{"bad_gif_huge_screen.gif", DecodeError::kTooLarge, "65535x65535"},
        // giflib names a colour table cut short as a missing screen descriptor.
        ReasonCase{"bad_gif_header_only.gif", DecodeError::kBadHeader, "screen descriptor"}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) {
      std::string name = info.param.file;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Hand-made BMP headers for the faults no fixture holds: one 1x1 picture, changed.
std::vector<uint8_t> OnePixelBmp(uint16_t bits, uint32_t compression, uint32_t headerSize = 40) {
  std::vector<uint8_t> b(58, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put32(10, 54);
  put32(14, headerSize);
  put32(18, 1);
  put32(22, 1);
  b[26] = 1;
  b[28] = uint8_t(bits);
  put32(30, compression);
  return b;
}

TEST(BmpReason, NamesUnsupportedDepthCompressionAndHeader) {
  struct Case {
    std::vector<uint8_t> bytes;
    DecodeError error;
    const char* reason;
  } cases[] = {
      {OnePixelBmp(24, 0), DecodeError::kNone, ""},
      {OnePixelBmp(2, 0), DecodeError::kUnsupported, "unsupported depth 2"},
      {OnePixelBmp(24, 4), DecodeError::kUnsupported, "unsupported compression 4"},
      {OnePixelBmp(24, 0, 20), DecodeError::kBadHeader, "unknown header size 20"},
      {OnePixelBmp(24, 0, 200), DecodeError::kTruncated, "truncated header"},
      {std::vector<uint8_t>{'B', 'M', 0, 0}, DecodeError::kTruncated, "truncated header"},
      {std::vector<uint8_t>{'P', 'K', 0, 0}, DecodeError::kBadHeader, "not a BMP file"},
  };
  for (const Case& c : cases) {
    talix::image::Picture picture;
    const DecodeStatus status = talix::image::DecodeBmp(c.bytes.data(), c.bytes.size(), &picture);
    EXPECT_EQ(status.error, c.error) << c.reason << " / got: " << status.reason;
    EXPECT_NE(status.reason.find(c.reason), std::string::npos) << status.reason;
  }
}

// A BMP whose header claims many rows the file does not hold is refused before its
// picture is allocated.
TEST(BmpReason, ShortPixelDataIsRefusedBeforeAllocating) {
  std::vector<uint8_t> bytes = OnePixelBmp(24, 0);
  bytes[22] = 0x00, bytes[23] = 0x10;  // 4096 rows
  bytes[18] = 0x00, bytes[19] = 0x10;  // of 4096 pixels
  talix::image::Picture picture;
  const DecodeStatus status = talix::image::DecodeBmp(bytes.data(), bytes.size(), &picture);
  EXPECT_EQ(status.error, DecodeError::kTruncated) << status.reason;
  EXPECT_TRUE(picture.bgr.empty());
}

// Through the store: the code stays as specified, and the reason is kept for tools.
TEST(StoreReason, KeepsTheReaderReasonBesideTheErrorCode) {
  struct Case {
    const char* file;
    CNBitmapUtil::QUOError code;
    const char* reason;
  } cases[] = {
      {"png_grey4.png", CNBitmapUtil::QUO_ERR_BAD_FORMAT, "unsupported depth 4"},
      {"bad_png_huge.png", CNBitmapUtil::QUO_ERR_BAD_FORMAT, "too large: 100000x100000"},
      {"bad_png_truncated.png", CNBitmapUtil::QUO_ERR_PNG, "truncated"},
      {"bad_bmp_truncated.bmp", CNBitmapUtil::QUO_OK, "truncated pixel data"},
      {"png_rgb8.png", CNBitmapUtil::QUO_OK, ""},
  };
  for (const Case& c : cases) {
    TestStore store;
    store.Load(Fixture(c.file));
    EXPECT_EQ(store.GetLastError(), c.code) << c.file;
    const std::string reason = talix::image::LastDecodeFailure();
    if (*c.reason) {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.file << ": " << reason;
    } else {
      EXPECT_EQ(reason, "") << c.file;
    }
  }
}

}  // namespace
