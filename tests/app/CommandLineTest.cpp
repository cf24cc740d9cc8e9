/*
 * Checks two pure decisions by table: what the arguments ask the program to do, and whether the
 * display settings ask for Wayland. The first table is a parameterised suite, so each row runs and
 * fails as a test of its own. The second is a loop inside one test, where a failed row is reported
 * and the rest still run.
 */
#include "app/CommandLine.h"
#include "platform/DisplayPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kippamoo::app {
namespace {

struct CommandLineCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    std::vector<const char*> arguments; // after the program's name
    CommandLineRequest request;
};

class ReadCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ReadCommandLine, AnswersOnlyHelpAndVersion)
{
    std::vector<const char*> argv{"kippamoo"};
    // Unlike main's argv, this list gets no closing null pointer, so the count passed below is its
    // only end: {"--version", "--help"} gives 3.
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    EXPECT_EQ(readCommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLine,
    ::testing::Values(CommandLineCase{"None", {}, CommandLineRequest::Play},
                      CommandLineCase{"Help", {"--help"}, CommandLineRequest::Help},
                      CommandLineCase{"Version", {"--version"}, CommandLineRequest::Version},
                      CommandLineCase{"HelpWinsOverAnEarlierVersion", {"--version", "--help"}, CommandLineRequest::Help},
                      CommandLineCase{"AfterAnIgnoredArgument", {"-geometry", "--version"}, CommandLineRequest::Version},
                      CommandLineCase{"AfterTheEndOfOptions", {"--", "--version"}, CommandLineRequest::Play},
                      CommandLineCase{"NearMisses", {"-version", "--versions", "-help", "--Help", "help"},
                                      CommandLineRequest::Play},
                      CommandLineCase{"AnEmptyArgument", {""}, CommandLineRequest::Play}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace kippamoo::app

// The display Qt would ask for, as the Wayland fallback reads it: its
// platform variable first, then the session's type, which Qt does not follow
// on GNOME.
TEST(DisplayPlatform, waylandIsAskedForAsQtDecides)
{
    struct Case {
        const char* variable;
        const char* session;
        // A colon-separated list; in "ubuntu:GNOME:" the second entry turns a "wayland" session
        // into false, while "KDE:" leaves it true.
        const char* desktops;
        bool wayland;
    };
    const Case cases[] = {
        {"", "", "", false},           {"wayland", "", "", true},     {"wayland-egl", "x11", "", true},
        {"xcb", "wayland", "", false}, {"", "wayland", "KDE:", true}, {"", "wayland", "ubuntu:GNOME:", false},
        {"", "x11", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kippamoo::platform::asksForWayland(c.variable, c.session, c.desktops), c.wayland)
            << c.variable << " / " << c.session << " / " << c.desktops;
}
