// A damaged or cut-short JPEG picture gives a clear error, never a crash or
// the end of the process.
#include "platform/Error.h"
#include "platform/JpegDecoder.h"
#include "platform/Resources.h"

#include <functional>

#include <gtest/gtest.h>

using namespace kippamoo::platform;
using namespace Qt::StringLiterals;

namespace {

// Feeds the decoder broken JPEG bytes and expects an Error with a fixed opening each time. Each
// BadJpeg pairs a description with a function that makes the bytes, mostly by cutting or altering
// a stored baseline or progressive picture. The one parameterised test calls that function,
// decodes the result and checks the message.
QByteArray baselineFace()
{
    return resources::load("shapes", "Duck");
}

QByteArray progressivePreview()
{
    return resources::load("menu", "TheFaces");
}

// The picture with the byte after the first `marker` (0xFF, marker) segment's
// length replaced, which is the first field of that segment.
QByteArray withSegmentFieldChanged(QByteArray jpeg, char marker, char value)
{
    // The marker and the length take two bytes each, so the segment's first field is at offset 4;
    // in a frame header that is the sample precision. Without the marker the picture comes back
    // unchanged, and the test would then fail because it decodes.
    const qsizetype at = jpeg.indexOf("\xFF"_ba + marker);
    if (at >= 0)
        jpeg[at + 4] = value;
    return jpeg;
}

struct BadJpeg {
    const char* fault;
    // A function rather than the bytes, so that a resource is loaded only when its case runs.
    std::function<QByteArray()> bytes;
};

void PrintTo(const BadJpeg& bad, std::ostream* out)
{
    *out << bad.fault;
}

class DamagedJpeg : public ::testing::TestWithParam<BadJpeg> {};

TEST_P(DamagedJpeg, GivesAClearError)
{
    const QByteArray bytes = GetParam().bytes();
    try {
        decodeJpeg(bytes);
        // Reached only when nothing was thrown. An exception of another type is not caught below,
        // and GoogleTest reports it as a failure.
        FAIL() << "decoded a picture with this fault: " << GetParam().fault;
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith("The picture cannot be decoded")) << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedJpeg,
    ::testing::Values(
        BadJpeg{"no bytes at all", [] { return QByteArray(); }},
        BadJpeg{"a start marker and nothing after it", [] { return "\xFF\xD8"_ba; }},
        BadJpeg{"a start marker followed by text", [] { return QByteArray("\xFF\xD8 this is no picture"); }},
        BadJpeg{"a frame header with 7-bit samples",
                [] { return withSegmentFieldChanged(baselineFace(), '\xC0', 7); }},
        BadJpeg{"a progressive frame header with 7-bit samples",
                [] { return withSegmentFieldChanged(progressivePreview(), '\xC2', 7); }},
        BadJpeg{"cut short inside the headers", [] { return baselineFace().left(100); }},
        BadJpeg{"a baseline picture cut short in its data", [] { return baselineFace().chopped(400); }},
        BadJpeg{"a progressive picture cut short in its data",
                [] {
                    const QByteArray whole = progressivePreview();
                    return whole.left(whole.size() / 2);
                }}));

} // namespace
