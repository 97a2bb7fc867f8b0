#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/TextError.h"
#include "runtime/Trace.h"

TEST(Trace, CaptureRecordsTextAndSourcePosition) {
    runtime::TraceCapture capture;
    runtime::trace("hello");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text, "hello");
    EXPECT_EQ(capture.lines()[0].file, "TraceTest.cpp");
    EXPECT_GT(capture.lines()[0].line, 0);
}

TEST(Trace, NestedCapturesRestoreTheOuterOne) {
    runtime::TraceCapture outer;
    {
        runtime::TraceCapture inner;
        runtime::trace("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    runtime::trace("outer");
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"outer"});
}

TEST(TextError, CarriesItsText) {
    try {
        throw runtime::TextError("Invalid field:x");
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "Invalid field:x");
    }
}

namespace {
void warnAboutAndRepeat(const std::string& text, int times) {
    for (int i = 0; i < times; ++i) runtime::traceOnce(text);
}
}  // namespace

// A warning repeated every step is traced the first time it comes from a place; another
// text, or the same text from another place, is a warning of its own.
TEST(Trace, TraceOnceTracesEachWarningFromEachPlaceOnce) {
    runtime::TraceCapture capture;
    warnAboutAndRepeat("x is not a number!", 500);
    warnAboutAndRepeat("y is not a number!", 500);
    runtime::traceOnce("x is not a number!");
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{"x is not a number!", "y is not a number!", "x is not a number!"}));
    EXPECT_EQ(capture.lines()[0].line, capture.lines()[1].line);
    EXPECT_NE(capture.lines()[0].line, capture.lines()[2].line);
    // Plain traces are never held back.
    for (int i = 0; i < 3; ++i) runtime::trace("plain");
    EXPECT_EQ(capture.lines().size(), 6u);
}

// Each capture keeps its own record, so a test sees the first line of a warning that an
// earlier capture (or an earlier test) already saw; the outer one keeps what it saw.
TEST(Trace, EachCaptureSeesTheFirstLineOfAWarning) {
    runtime::TraceCapture outer;
    warnAboutAndRepeat("repeated", 2);
    {
        runtime::TraceCapture inner;
        warnAboutAndRepeat("repeated", 2);
        EXPECT_EQ(inner.texts(), std::vector<std::string>{"repeated"});
    }
    warnAboutAndRepeat("repeated", 2);
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"repeated"});
}
