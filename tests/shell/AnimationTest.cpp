#include <gtest/gtest.h>

#include "shell/ScrollingText.h"
#include "shell/TextFader.h"

namespace tolvan {
namespace {

TEST(ScrollPositionTest, TextEntersOnTheRightRunsLeftAndComesRound) {
    const int view = 233, text = 500, speed = 40;
    EXPECT_EQ(ScrollPosition(0, view, text, speed), view);
    EXPECT_EQ(ScrollPosition(1000, view, text, speed), view - 40);
    // After view + text pixels the text has left on the left: it starts again.
    const qint64 lap = (view + text) * 1000 / speed;
    EXPECT_EQ(ScrollPosition(lap - 25, view, text, speed), -text + 1);
    EXPECT_EQ(ScrollPosition(lap, view, text, speed), view);
    EXPECT_EQ(ScrollPosition(3 * lap + 1000, view, text, speed), view - 40);
}

TEST(FadeAtTest, EachLineFadesInAndOutThenTheNextComesAndAllLoop) {
    EXPECT_EQ(FadeAt(0, 13).line, 0);
    EXPECT_DOUBLE_EQ(FadeAt(0, 13).opacity, 0.0);
    double brightest = 0.0;
    qint64 lineLength = 0;
    for (qint64 t = 0; FadeAt(t, 13).line == 0; t += 10) {
        brightest = std::max(brightest, FadeAt(t, 13).opacity);
        lineLength = t + 10;
    }
    EXPECT_DOUBLE_EQ(brightest, 1.0);
    EXPECT_DOUBLE_EQ(FadeAt(lineLength - 10, 13).opacity, 0.0) << "gone before the next line";
    EXPECT_EQ(FadeAt(lineLength, 13).line, 1);
    EXPECT_EQ(FadeAt(12 * lineLength, 13).line, 12);
    EXPECT_EQ(FadeAt(13 * lineLength, 13).line, 0);
    EXPECT_EQ(FadeAt(1000, 0).opacity, 0.0) << "no lines, nothing shown";
}

}  // namespace
}  // namespace tolvan
