// The screen's text as a console remembers it for a repaint: bounded, and still cut at
// the edited line's start once its beginning has been let go.

#include <gtest/gtest.h>

#include <string>

#include "console/screen_memory.h"

namespace {

TEST(ScreenMemory, ForgetsOnlyTheEditedLine) {
    ScreenMemory memory;
    memory.append("Welcome\nName: ");
    memory.lineStarts();
    memory.append("Bob\x1b[D");
    memory.forgetLine();
    EXPECT_EQ(memory.text(), "Welcome\nName: ");
    memory.clear();
    memory.forgetLine();
    EXPECT_EQ(memory.text(), "");
}

TEST(ScreenMemory, KeepsTheLinesStartWhenTheScreensBeginningGoes) {
    ScreenMemory memory;
    const std::string row(99, 'a');
    for (int rows = 0; rows < 600; ++rows) {
        memory.append(row + "\n");
    }
    memory.append("Name: ");
    memory.lineStarts();
    for (int rows = 0; rows < 100; ++rows) {
        memory.append(row + "\n");
    }
    EXPECT_LE(memory.text().size(), 64U * 1024);
    memory.forgetLine();
    EXPECT_EQ(memory.text().substr(memory.text().size() - 106), row + "\nName: ");
}

TEST(ScreenMemory, TellsTheColumnAtAWidth) {
    ScreenMemory memory;
    memory.append("Story\nEnter a name for the Character: ");
    EXPECT_EQ(memory.column(60), 32);
    EXPECT_EQ(memory.column(30), 2);
}

} // namespace
