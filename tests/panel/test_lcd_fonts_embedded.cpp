// The embedded LCD fonts are stored in the program as they are, so that they are used where
// they lie: a compressed one would be unpacked into a copy as large as the font file.
#include <gtest/gtest.h>

#include <QResource>
#include <QString>

#include "panel/qt/lcd_fonts.h"
#include "panel/support/lcd_fixture.h"

namespace brelvan {
namespace {

TEST(LcdFontsEmbedded, StoredUncompressed) {
    test_application();
    LcdFonts fonts;
    for (const char* file :
         {":/lcd_fonts/sans-regular.ttf", ":/lcd_fonts/sans-bold.ttf", ":/lcd_fonts/fixed.ttf"}) {
        const QResource font{QString::fromLatin1(file)};
        ASSERT_TRUE(font.isValid()) << file;
        EXPECT_EQ(font.compressionAlgorithm(), QResource::NoCompression) << file;
        EXPECT_GT(font.size(), 10000) << file;
    }
}

}  // namespace
}  // namespace brelvan
