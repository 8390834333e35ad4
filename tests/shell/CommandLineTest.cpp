#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace tolvan {
namespace {

enum class Outcome { Game, Help, Version };

struct ArgumentsCase {
    const char* name;
    QStringList arguments;  // after the program's name
    Outcome outcome;
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, PrintsAndEndsOnlyForHelpAndVersion) {
    const CommandLineReply reply =
        ReadCommandLine(QStringList{QStringLiteral("/usr/bin/tolvan")} + GetParam().arguments);
    switch (GetParam().outcome) {
        case Outcome::Game:
            EXPECT_FALSE(reply.exit);
            EXPECT_TRUE(reply.text.isEmpty());
            break;
        case Outcome::Help:
            EXPECT_TRUE(reply.exit);
            EXPECT_EQ(reply.exitCode, 0);
            EXPECT_TRUE(
                reply.text.startsWith("Usage: tolvan [options] [/w | /j ADDRESS | FILE.pgn]\n"))
                << reply.text.toStdString();
            EXPECT_TRUE(reply.text.contains("--version")) << reply.text.toStdString();
            break;
        case Outcome::Version:
            EXPECT_TRUE(reply.exit);
            EXPECT_EQ(reply.exitCode, 0);
            EXPECT_EQ(reply.text, QStringLiteral("Tolvan " TOLVAN_VERSION "\n"));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(ArgumentsCase{"Nothing", {}, Outcome::Game},
                      ArgumentsCase{"Wait", {"/w"}, Outcome::Game},
                      ArgumentsCase{"Join", {"/j", "192.0.2.10"}, Outcome::Game},
                      ArgumentsCase{"JoinWithoutAddress", {"/j"}, Outcome::Game},
                      ArgumentsCase{"WaitInCapitals", {"/W"}, Outcome::Game},
                      ArgumentsCase{"WaitWithAHyphen", {"-w"}, Outcome::Game},
                      ArgumentsCase{"UnknownLongOption", {"--wait"}, Outcome::Game},
                      ArgumentsCase{"QtsReverseIsNotABundleHoldingV", {"-reverse"}, Outcome::Game},
                      ArgumentsCase{"QtsPlatformOption", {"-platform", "offscreen"}, Outcome::Game},
                      ArgumentsCase{"LongHelp", {"--help"}, Outcome::Help},
                      ArgumentsCase{"ShortHelp", {"-h"}, Outcome::Help},
                      ArgumentsCase{"WindowsHelp", {"/?"}, Outcome::Help},
                      ArgumentsCase{"HelpAfterASwitch", {"/w", "--help"}, Outcome::Help},
                      ArgumentsCase{"LongVersion", {"--version"}, Outcome::Version},
                      ArgumentsCase{"ShortVersion", {"-v"}, Outcome::Version}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
