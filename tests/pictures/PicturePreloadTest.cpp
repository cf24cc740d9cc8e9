// A picture decoded ahead on a worker thread is the one the window then gets,
// and asking ahead for what does not exist changes nothing.
#include "platform/Error.h"
#include "platform/JpegDecoder.h"
#include "platform/Picture.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

using namespace kippamoo::platform;

TEST(PicturePreload, theWindowGetsThePictureDecodedAhead)
{
    Picture::preload("menu", "TheMusic");
    const Picture picture = Picture::fromResource("menu", "TheMusic");
    EXPECT_EQ(picture.format(), Picture::Format::Jpeg);
    EXPECT_EQ(picture.toImage(), decodeJpeg(resources::load("menu", "TheMusic")));
    EXPECT_EQ(Picture::fromResource("menu", "TheMusic").toImage(), picture.toImage()) << "and the next lookup too";
}

TEST(PicturePreload, aMissingPictureIsStillReportedWhenFirstWanted)
{
    EXPECT_NO_THROW(Picture::preload("menu", "NoSuchPicture"));
    EXPECT_THROW(Picture::fromResource("menu", "NoSuchPicture"), Error);
}
