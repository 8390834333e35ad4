/*
 * Checks that TimeStamp formats a time of day by the given locale, with no date and no zone name.
 * The parameterised cases pin 14:05:09 across six locales, and a second test checks that 9:03:07
 * keeps its leading zero in en_GB but drops it in en_US.
 */
#include <gtest/gtest.h>

#include "main/TimeStamp.h"

namespace tolvan {
namespace {

struct StampCase {
    const char* locale;
    const char* expected;
};

class TimeStampInLocale : public ::testing::TestWithParam<StampCase> {};

// The time of day in the locale's long format: no date and no zone name.
TEST_P(TimeStampInLocale, HasNoZoneAndFollowsTheLocale) {
    const StampCase& c = GetParam();
    EXPECT_EQ(TimeStamp(QTime(14, 5, 9), QLocale(QString::fromLatin1(c.locale))),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, TimeStampInLocale,
    ::testing::Values(StampCase{"C", "14:05:09"}, StampCase{"de_DE", "14:05:09"},
                      StampCase{"en_US", "2:05:09 PM"}, StampCase{"zh_TW", "下午2:05:09"},
                      StampCase{"ja_JP", "14時05分09秒"}, StampCase{"ko_KR", "오후 2시 5분 9초"}),
    [](const auto& info) { return std::string(info.param.locale); });

TEST(TimeStamp, MorningStampsKeepTheirLeadingZeroOnlyWhereTheLocaleAsks) {
    EXPECT_EQ(TimeStamp(QTime(9, 3, 7), QLocale(QStringLiteral("en_GB"))),
              QStringLiteral("09:03:07"));
    EXPECT_EQ(TimeStamp(QTime(9, 3, 7), QLocale(QStringLiteral("en_US"))),
              QStringLiteral("9:03:07 AM"));
}

}  // namespace
}  // namespace tolvan
