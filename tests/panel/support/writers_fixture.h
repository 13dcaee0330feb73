// A station, an Lcd drawing on a recording surface and the screen texts, for tests that read
// the writers' screens by what was drawn where.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/core/lcd.h"
#include "panel/core/recording_surface.h"
#include "panel/core/screen_texts.h"
#include "station/station.h"

namespace brelvan {

class WritersFixture : public ::testing::Test {
  protected:
    Station station;
    RecordingSurface surface;
    Lcd lcd{surface, station};
    ScreenTexts texts;

    // Texts drawn with their top-left corner at (x, y) in the order drawn; "" when none.
    std::string text_at(int x, int y) const {
        const DrawnText* drawn = surface.text_at(x, y);
        return drawn != nullptr ? drawn->text : std::string();
    }

    // The last fill over exactly this rectangle; nullptr when none.
    const DrawnFill* fill_of(const Rect& rect) const {
        const auto& fills = surface.fills();
        for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
            if (it->rect == rect) return &*it;
        }
        return nullptr;
    }

    // Whether a line with these two end points was drawn.
    bool has_line(Point a, Point b) const {
        for (const DrawnLine& line : surface.lines()) {
            if (line.points.size() == 2 && line.points[0].x == a.x && line.points[0].y == a.y &&
                line.points[1].x == b.x && line.points[1].y == b.y) {
                return true;
            }
        }
        return false;
    }

    // The surface is left as the writers promise: normal colours.
    void expect_normal_colours(const char* writer) {
        EXPECT_EQ(surface.brush_colour(), lcd.background()) << writer;
        EXPECT_EQ(surface.font().colour, kBlack) << writer;
    }
};

}  // namespace brelvan
